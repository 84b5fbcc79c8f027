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
    // Where each line of the layer labels goes on `target` laid out by `frame`.
    QList<QRect> LabelBoxes(const Target &target, const Frame &frame) const;

protected:
    void Rebuild(TProgramData &project, TViewWindow &model) override;
    void Paint(QPainter &painter, const Target &target, const Frame &frame) const override;
    QString ReadOut(long double x, long double y) const override;
    // The layer labels get a column of their own, so that they never cover a pile.
    int LeftColumn(const Target &target) const override;
    void Refresh() const override;
    QString HorizontalAxis() const override;
    // Depth grows downwards, along the global Z axis.
    QString DownwardAxis() const override { return QStringLiteral("Z"); }

private:
    TSideViewGeometry m_geometry;
    // Painting reads the tables afresh; the layers it found decide the caption's note.
    mutable TSideLayers m_layers;
};

} // namespace tremola
