#pragma once

#include "views/tgeometryview.h"
#include "views/tsideviewgeometry.h"

namespace tremola {

// "Side View (XZ-Plane)" and "Side View (YZ-Plane)": a vertical section with the soil layers,
// their labels, and the piles, footing or foundation column. The plane chooses the pile
// coordinate, the batter plane that tilts a pile and the footing's width; the object name is
// "TDlgSideViewXZ" or "TDlgSideViewYZ".
class TDlgSideView : public TGeometryView
{
    Q_OBJECT

public:
    TDlgSideView(TViewPlane plane, TProjectSession &session, TPrompter &prompter,
                 QWidget *parent = nullptr);

    TViewPlane Plane() const { return m_geometry.Plane(); }
    QString BaseCaption() const override;
    const TSideViewGeometry &Geometry() const { return m_geometry; }
    // The soil as the last painting read it.
    const TSideLayers &Layers() const { return m_layers; }

protected:
    void Rebuild(TProgramData &project, TViewWindow &model) override;
    void Paint(QPainter &painter, const Target &target, const TViewWindow &display) const override;
    QString ReadOut(long double x, long double y) const override;
    TViewWindow PageWindow(int width, int height) const override;

private:
    TSideViewGeometry m_geometry;
    // Painting reads the tables afresh; the layers it found decide the caption's note.
    mutable TSideLayers m_layers;
};

} // namespace tremola
