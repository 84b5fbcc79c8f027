#include "shell/tstatusline.h"

#include "model/tprogramdata.h"
#include "shell/tdocument.h"

#include <QLabel>
#include <QStatusBar>

namespace tremola {

TStatusLine::TStatusLine(QStatusBar *bar, TDocument &document) : QObject(bar), m_document(document)
{
    const auto add = [bar](const QString &name) {
        auto *label = new QLabel(bar);
        label->setObjectName(name);
        bar->addWidget(label);
        return label;
    };
    m_units = add(QStringLiteral("UnitsStatus"));
    m_file = add(QStringLiteral("FileStatus"));
    m_results = add(QStringLiteral("ResultsStatus"));
    for (auto signal : {&TDocument::projectReplaced, &TDocument::projectChanged,
                        &TDocument::unitsChanged, &TDocument::resultsChanged})
        connect(&document, signal, this, &TStatusLine::Refresh);
}

void TStatusLine::Refresh()
{
    if (!m_document.HasProject())
        return;
    const TProgramData &project = m_document.Project();
    m_units->setText(project.UnitSystem == 1 ? QStringLiteral("English units")
                                             : QStringLiteral("SI units"));
    m_file->setText(project.FileName);
    m_results->setText(m_document.ResultsLoaded() ? QStringLiteral("Results loaded")
                                                  : QStringLiteral("No results"));
}

} // namespace tremola
