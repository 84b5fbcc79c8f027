#include "editors/tpileconstantsdialog.h"

#include "entry/tdataedit.h"

#include "model/tprogramdata.h"

#include <QGridLayout>
#include <QLabel>

namespace tremola {

TPileConstantsDialog::TPileConstantsDialog(const TEditorContext &context, const QString &objectName,
                                           const QString &caption)
    : TEditorDialog(context, objectName, caption)
{}

void TPileConstantsDialog::AddConstants(QGridLayout *coordinates, QGridLayout *others,
                                        const Captions &captions)
{
    const QString length = QStringLiteral("L2");
    AddEdit(coordinates, QStringLiteral("DataEdit1"), QString::fromUtf8(captions.x), length,
            -Largest, Largest, &TProgramData::CGOffsetX);
    AddEdit(coordinates, QStringLiteral("DataEdit2"), QString::fromUtf8(captions.y), length,
            -Largest, Largest, &TProgramData::CGOffsetY);
    AddEdit(coordinates, QStringLiteral("DataEdit3"), QString::fromUtf8(captions.z), length,
            -Largest, Largest, &TProgramData::CGHeight);
    AddEdit(others, QStringLiteral("DataEdit4"), QStringLiteral("Unit weight of pile"),
            QStringLiteral("F/L2^3"), -Largest, Largest, &TProgramData::PileUnitWeight);
    AddEdit(others, QStringLiteral("DataEdit8"), QStringLiteral("Total length of pile"), length,
            IntMin, IntMax, &TProgramData::PileLength);
    AddEdit(others, QStringLiteral("DataEdit5"), QStringLiteral("Poisson's ratio of the pile"),
            QString(), -Largest, Largest, &TProgramData::PilePoisson);
    AddEdit(others, QStringLiteral("DataEdit6"), QStringLiteral("Material damping of the pile"),
            QString(), -Largest, Largest, &TProgramData::PileDamping);
    AddEdit(others, QStringLiteral("DataEdit7"), QStringLiteral("&Elastic modulus of the pile "),
            QStringLiteral("F/L2²"), -Largest, Largest, &TProgramData::PileElasticModulus);
    AddEdit(others, QStringLiteral("DataEdit9"), QString::fromUtf8(captions.shear),
            QString::fromUtf8(captions.shearUnits), IntMin, IntMax,
            &TProgramData::ShearRigidityCoefficient);
    if (captions.shearNote) {
        auto *note = new QLabel(QString::fromUtf8(captions.shearNote), this);
        note->setObjectName(QStringLiteral("ShearNote"));
        others->addWidget(note, others->rowCount(), 0, 1, 2);
    }
    AddEdit(others, QStringLiteral("DataEdit10"), QStringLiteral("Static load on foundation"),
            QStringLiteral("F"), -Largest, 2147483647000.0L, &TProgramData::StaticLoad);
    Edit(QStringLiteral("DataEdit4"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit8"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit5"))->SetRange(TEntryRange::PoissonsRatio());
    Edit(QStringLiteral("DataEdit6"))->SetRange(TEntryRange::Damping());
    Edit(QStringLiteral("DataEdit7"))->SetRange(TEntryRange::Positive());
}

void TPileConstantsDialog::LoadExtra()
{
    StoreBoundEdits();
}

} // namespace tremola
