#include "clicommands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace tremola::cli {

int Usage()
{
    std::fputs(
        "usage: tremola-cli new OUT.dnd | resave IN.dnd OUT.dnd | "
        "convert IN.dnd OUT.dnd --units english|si | dump IN.dnd | eval EXPR | "
        "run IN.dnd [--engine LIBRARY] | results IN.dnd [--csv NAME] | "
        "amplitude IN.dnd --at X Y Z [--units english|si] [--rotation] | mass IN.dnd [OUT.dnd]\n",
        stderr);
    return 2;
}

void PrintError(const QString &message)
{
    QString text = message;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

bool WriteOut(const QByteArray &bytes)
{
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    PrintError(QStringLiteral("Cannot write the standard output: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

} // namespace tremola::cli

int main(int argc, char *argv[])
{
    using namespace tremola::cli;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const std::map<QString, int (*)(const QStringList &)> commands = {
        {QStringLiteral("new"), RunNew},         {QStringLiteral("resave"), RunResave},
        {QStringLiteral("convert"), RunConvert}, {QStringLiteral("dump"), RunDump},
        {QStringLiteral("eval"), RunEval},       {QStringLiteral("run"), RunRun},
        {QStringLiteral("results"), RunResults}, {QStringLiteral("amplitude"), RunAmplitude},
        {QStringLiteral("mass"), RunMass},
    };
    const auto command = commands.find(args.takeFirst());
    if (command == commands.end())
        return Usage();
    return command->second(args);
}
