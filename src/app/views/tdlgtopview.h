#pragma once

#include "views/tgeometryview.h"
#include "views/ttopviewgeometry.h"

namespace tremola {

// "Top View": the plan of the foundation with the outline of the footing or pile cap and one
// filled circle per pile.
class TDlgTopView : public TGeometryView
{
    Q_OBJECT

public:
    TDlgTopView(TProjectSession &session, TPrompter &prompter, QWidget *parent = nullptr);

    QString BaseCaption() const override { return QStringLiteral("Top View"); }
    const TTopViewGeometry &Geometry() const { return m_geometry; }

protected:
    void Rebuild(TProgramData &project, TViewWindow &model) override;
    void Paint(QPainter &painter, const Target &target, const Frame &frame) const override;
    QString ReadOut(long double x, long double y) const override;
    QString HorizontalAxis() const override { return QStringLiteral("X"); }
    // The project's Y axis points down the plan.
    QString DownwardAxis() const override { return QStringLiteral("Y"); }

private:
    TTopViewGeometry m_geometry;
};

} // namespace tremola
