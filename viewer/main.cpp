#include "tviewerwindow.h"

#include <QApplication>
#include <QDir>

// trem3-viewer [file.dnt | file.dnd]: without an argument the files come from "names.dat" in
// the current directory, as the "3D View" command of TREMOLA writes it there.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trem3-viewer"));
    tremola::TViewerWindow window;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.OpenFile(args.at(1));
    else
        window.OpenNamesFile(QDir::current().absoluteFilePath(QStringLiteral("names.dat")));
    window.show();
    return app.exec();
}
