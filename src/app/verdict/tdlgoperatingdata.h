#pragma once

#include "editors/teditordialog.h"
#include "verdict/toperatingdata.h"

#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;

namespace tremola {

// "Operating Data": what the engineer knows about the machine's operation and wants checked,
// kept beside the project in its side file rather than in the data file: the running speeds,
// the resonance margin, the vibration criteria and limit lines to judge by, the soil factors of
// a study, the phase of each harmonic load component, the impedance model and the points the
// summary reports besides the C.G.
//
// The lists are typed as the side file holds them ("1500 rpm, 25 Hz"; "5 mm/s, 0.1 mm"); an
// entry the file would refuse is reported and the earlier value comes back. The dialog stores
// into the document, which writes the side file of a saved project at once.
class TDlgOperatingData : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TDlgOperatingData(const TEditorContext &context);

    void AddPointClick();
    void RemovePointClick();

protected:
    void LoadExtra() override;
    void StoreExtra() override;

private:
    struct TListField
    {
        QLineEdit *Edit = nullptr;
        const char *Key = nullptr; // the side file's key of one entry
        QString Caption;
        QString Accepted; // the text last accepted
    };

    QLineEdit *AddListField(QGridLayout *grid, TListField &field, const QString &objectName,
                            const QString &caption, const char *key, const QString &example);
    TDataEdit *AddNumber(QGridLayout *grid, int row, int column, const QString &objectName,
                         const QString &caption, const QString &units, long double minVal,
                         long double maxVal);
    void BuildCriteria(QGridLayout *grid);
    void BuildPoints(QGridLayout *grid);

    // Whether the field's text reads as entries of its key; a refused text is reported and
    // replaced by the one accepted before.
    bool AcceptList(TListField &field);
    // The data the list fields hold, read through the side file's own rules.
    TOperatingData ListData() const;
    void ShowLists(const TOperatingData &data);
    void ShowPoints(const TOperatingData &data);
    void PointChanged(QTableWidgetItem *item);
    std::vector<TOperatingData::TPoint> Points() const;
    QStringList CheckedCriteria() const;

    TListField m_speeds;
    TListField m_limits;
    TListField m_soilFactors;
    TDataEdit *m_margin = nullptr;
    std::array<TDataEdit *, 6> m_phases{};
    QListWidget *m_criteria = nullptr;
    QComboBox *m_impedance = nullptr;
    QTableWidget *m_points = nullptr;
    // Criteria named in the side file that this version does not know: kept as they are.
    QStringList m_unknownCriteria;
    bool m_loadingPoints = false;
};

} // namespace tremola
