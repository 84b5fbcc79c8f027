#include "clicommandline.h"
#include "cliarguments.h"
#include "clicommands.h"

#include "shell/tversioninfo.h"

#include <QCommandLineParser>
#include <QHash>

#include <algorithm>

namespace tremola::cli {

namespace {

const QString ProgramName = QStringLiteral("tremola-cli");

const CliOption HelpOption{{QStringLiteral("h"), QStringLiteral("help")},
                           QString(),
                           QStringLiteral("print this help and exit"),
                           0};

const CliOption UnitsOption{
    {QStringLiteral("units")}, QStringLiteral("english|si"), QStringLiteral("the unit system"), 1};

bool IsOptionWord(const QString &word)
{
    if (word.size() == 2)
        return word[0] == QLatin1Char('-') && word[1].isLetter();
    return word.size() > 2 && word.startsWith(QLatin1String("--")) && word[2].isLetter();
}

const CliOption *FindOption(const QList<CliOption> &options, const QString &name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const CliOption &o) { return o.Names.contains(name); });
    return found == options.end() ? nullptr : &*found;
}

QString OptionName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// `text` broken into lines of at most 79 characters, each begun with `indent` blanks.
QString Wrapped(const QString &text, int indent)
{
    const QString margin(indent, QLatin1Char(' '));
    QString lines;
    QString line = margin;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (line.size() > indent && line.size() + 1 + word.size() > 79) {
            lines += line + QLatin1Char('\n');
            line = margin;
        }
        if (line.size() > indent)
            line += QLatin1Char(' ');
        line += word;
    }
    return lines + line + QLatin1Char('\n');
}

// Prints a help or version text; the status of the command that asked for it.
int Print(const QString &text)
{
    return WriteOut(text.toUtf8()) ? 0 : 1;
}

} // namespace

const QList<CliCommand> &CliCommandLine::Commands()
{
    static const QList<CliCommand> commands{
        {QStringLiteral("new"),
         QStringLiteral("OUT.dnd"),
         QStringLiteral("a new project (and OUT.dnt)"),
         QStringLiteral("Writes a new project, as File New makes it, to OUT.dnd and its geometry "
                        "file OUT.dnt."),
         {},
         1,
         1,
         RunNew},
        {QStringLiteral("resave"),
         QStringLiteral("IN.dnd OUT.dnd"),
         QStringLiteral("read IN, write it as OUT"),
         QStringLiteral("Reads IN.dnd and writes the project as OUT.dnd, as File Save As does. "
                        "A partly read project is still written."),
         {},
         2,
         2,
         RunResave},
        {QStringLiteral("convert"),
         QStringLiteral("IN.dnd OUT.dnd --units english|si"),
         QStringLiteral("read, switch units (english|si), write"),
         QStringLiteral("Reads IN.dnd, switches the project to the unit system given, converting "
                        "every value, and writes it as OUT.dnd."),
         {UnitsOption},
         2,
         2,
         RunConvert},
        {QStringLiteral("dump"),
         QStringLiteral("IN.dnd"),
         QStringLiteral("the project as JSON"),
         QStringLiteral("Reads IN.dnd and prints the project, its fields and tables, as JSON."),
         {},
         1,
         1,
         RunDump},
        {QStringLiteral("eval"),
         QStringLiteral("EXPR"),
         QStringLiteral("evaluate an entry"),
         QStringLiteral("Evaluates EXPR as an entry field does (numbers, + - * / ^, "
                        "parentheses, pi and the functions) and prints its value."),
         {},
         1,
         1,
         RunEval},
        {QStringLiteral("run"),
         QStringLiteral("IN.dnd [--engine LIBRARY]"),
         QStringLiteral("run the analysis engine on a saved project"),
         QStringLiteral("Hands IN.dnd to the analysis engine library as Run Analysis does and "
                        "prints the paths of the result files that exist afterwards."),
         {{{QStringLiteral("engine")},
           QStringLiteral("LIBRARY"),
           QStringLiteral("the engine library to load instead of the program's own"),
           1}},
         1,
         1,
         RunRun},
        {QStringLiteral("study"),
         QStringLiteral(
             "IN.dnd [--jobs N] [--folder DIR] [--engine LIBRARY] [--prepare | --collect]"),
         QStringLiteral("run the soil bounds and variations of IN.dnv as separate cases"),
         QStringLiteral(
             "Writes one project per case (every soil shear modulus times each soil "
             "factor of the operating data IN.dnv, then each variation) into its own "
             "folder DIR/case-NN, runs them as separate tremola-cli runs, N at a "
             "time (default: the machine's cores), and writes DIR/envelope.csv and "
             "DIR/summary.txt. DIR defaults to IN.study beside IN.dnd. --prepare only writes "
             "the cases and prints their data files, --collect only reads the "
             "results of cases run elsewhere."),
         {{{QStringLiteral("jobs")},
           QStringLiteral("N"),
           QStringLiteral("the number of cases run at once"),
           1},
          {{QStringLiteral("folder")},
           QStringLiteral("DIR"),
           QStringLiteral("the study's folder"),
           1},
          {{QStringLiteral("prepare")},
           QString(),
           QStringLiteral("write the cases and print their data files, run nothing"),
           0},
          {{QStringLiteral("collect")},
           QString(),
           QStringLiteral("summarise the results of cases already run"),
           0},
          {{QStringLiteral("engine")},
           QStringLiteral("LIBRARY"),
           QStringLiteral("the engine library to load instead of the program's own"),
           1}},
         1,
         1,
         RunStudy},
        {QStringLiteral("summary"),
         QStringLiteral("IN.dnd"),
         QStringLiteral("the design summary of a project and its results"),
         QStringLiteral("Reads IN.dnd, its result files and its operating data IN.dnv and "
                        "prints the design summary: natural frequencies, running speeds and "
                        "margins, peak motion and the verdict of each criterion."),
         {},
         1,
         1,
         RunSummary},
        {QStringLiteral("results"),
         QStringLiteral("IN.dnd [--csv NAME]"),
         QStringLiteral("the plot definitions after reading IN.dnp"),
         QStringLiteral("Reads IN.dnd and the plot file IN.dnp beside it and prints the plot "
                        "definitions as JSON, or one plot as CSV."),
         {{{QStringLiteral("csv")},
           QStringLiteral("NAME"),
           QStringLiteral("print the plot NAME as CSV"),
           1}},
         1,
         1,
         RunResults},
        {QStringLiteral("amplitude"),
         QStringLiteral("IN.dnd --at X Y Z [--units english|si] [--rotation]"),
         QStringLiteral("response amplitudes at a point, as CSV"),
         QStringLiteral("Prints the footing's response amplitudes at the point (X, Y, Z) of the "
                        "mass calculator's frame as CSV: frequency, then the X, Y and Z "
                        "amplitudes, as the amplitude window computes them."),
         {{{QStringLiteral("at")},
           QStringLiteral("X Y Z"),
           QStringLiteral("the point, in the project's units unless --units says otherwise"),
           3},
          {{QStringLiteral("units")},
           QStringLiteral("english|si"),
           QStringLiteral("the units of the point and the amplitudes"),
           1},
          {{QStringLiteral("rotation")},
           QString(),
           QStringLiteral("the rotations instead of the displacements"),
           0}},
         1,
         1,
         RunAmplitude},
        {QStringLiteral("mass"),
         QStringLiteral("IN.dnd [OUT.dnd]"),
         QStringLiteral("the mass calculator on IN's mass blocks"),
         QStringLiteral("Prints as JSON what \"Calculate mass moment of inertia\" shows for "
                        "IN.dnd's mass blocks; with OUT.dnd stores the results as the mass "
                        "dialogs do and writes OUT.dnd."),
         {},
         1,
         2,
         RunMass},
    };
    return commands;
}

const CliCommand *CliCommandLine::Find(const QString &name)
{
    const QList<CliCommand> &commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CliCommand &c) { return c.Name == name; });
    return found == commands.end() ? nullptr : &*found;
}

QString CliCommandLine::Version()
{
    return ProgramName + QLatin1Char(' ') + TVersionInfo::Version() + QLatin1Char('\n');
}

QString CliCommandLine::UsageLine(const CliCommand &command)
{
    return QStringLiteral("usage: ") + ProgramName + QLatin1Char(' ') + command.Name +
           QLatin1Char(' ') + command.Synopsis;
}

QString CliCommandLine::OptionLines(const QList<CliOption> &options)
{
    QStringList left;
    for (const CliOption &option : options) {
        QStringList names;
        for (const QString &name : option.Names)
            names << OptionName(name);
        QString text = names.join(QStringLiteral(", "));
        if (!option.ValueName.isEmpty())
            text += QLatin1Char(' ') + option.ValueName;
        left << text;
    }
    qsizetype width = 0;
    for (const QString &text : left)
        width = std::max(width, text.size());
    QString lines;
    for (qsizetype i = 0; i < options.size(); ++i)
        lines += QStringLiteral("  ") + left[i].leftJustified(width + 2) + options[i].Description +
                 QLatin1Char('\n');
    return lines;
}

QString CliCommandLine::Help()
{
    QString text = QStringLiteral("Usage: ") + ProgramName +
                   QStringLiteral(" COMMAND [OPTION]... ARGUMENT...\n"
                                  "  or:  ") +
                   ProgramName + QStringLiteral(" help COMMAND\n") +
                   QStringLiteral("TREMOLA's data files, analysis runs and results from the "
                                  "command line,\nwithout a display.\n\nCommands:\n");
    // Each command's summary in a column of its own, below the command when that is too long.
    const int column = 34;
    for (const CliCommand &command : Commands()) {
        const QString call = QStringLiteral("  ") + command.Name + QLatin1Char(' ') +
                             command.Synopsis + QStringLiteral("  ");
        const QString summary = Wrapped(command.Summary, column);
        text += call.size() <= column
                    ? call + summary.mid(call.size())
                    : call.trimmed().prepend(QStringLiteral("  ")) + QLatin1Char('\n') + summary;
    }
    text += QStringLiteral("\nOptions:\n") +
            OptionLines({{{QStringLiteral("h"), QStringLiteral("help")},
                          QString(),
                          QStringLiteral("print this help, or a command's help after it, "
                                         "and exit"),
                          0},
                         {{QStringLiteral("v"), QStringLiteral("version")},
                          QString(),
                          QStringLiteral("print the version and exit"),
                          0}});
    text += QLatin1Char('\n') +
            Wrapped(QStringLiteral("A command's options may stand anywhere after its name; "
                                   "\"--\" makes every word after it an operand. \"tremola-cli "
                                   "help COMMAND\" tells more about a command. A reader error "
                                   "is printed to standard error as the program would show it."),
                    0) +
            QStringLiteral("\nExit status: 0 on success, 1 on an error the program would show, "
                           "2 on bad arguments.\n");
    return text;
}

QString CliCommandLine::CommandHelp(const CliCommand &command)
{
    QList<CliOption> options = command.Options;
    options << HelpOption;
    return QStringLiteral("Usage: ") + ProgramName + QLatin1Char(' ') + command.Name +
           QLatin1Char(' ') + command.Synopsis + QLatin1Char('\n') +
           Wrapped(command.Description, 0) + QStringLiteral("\nOptions:\n") + OptionLines(options);
}

int CliCommandLine::Refuse(const QString &usage, const QString &reason)
{
    PrintError(usage);
    PrintError(reason);
    return 2;
}

int CliCommandLine::Run(const QStringList &args)
{
    QStringList names;
    for (const CliCommand &command : Commands())
        names << command.Name;
    const QString generalUsage = QStringLiteral("usage: ") + ProgramName +
                                 QStringLiteral(" COMMAND [OPTION]... ARGUMENT... (commands: ") +
                                 names.join(QStringLiteral(", ")) +
                                 QStringLiteral("; \"tremola-cli --help\" tells more)");
    if (args.isEmpty())
        return Refuse(generalUsage, QStringLiteral("No command given."));
    const QString first = args.first();
    if (first == QLatin1String("-h") || first == QLatin1String("--help"))
        return Print(Help());
    if (first == QLatin1String("-v") || first == QLatin1String("--version"))
        return Print(Version());
    if (first == QLatin1String("help")) {
        if (args.size() == 1)
            return Print(Help());
        const CliCommand *command = Find(args[1]);
        if (!command)
            return Refuse(generalUsage, QStringLiteral("Unknown command \"%1\".").arg(args[1]));
        if (args.size() > 2)
            return Refuse(generalUsage, QStringLiteral("help takes one command."));
        return Print(CommandHelp(*command));
    }
    if (first.startsWith(QLatin1Char('-')))
        return Refuse(generalUsage, QStringLiteral("Unknown option '%1'.").arg(first));
    const CliCommand *command = Find(first);
    if (!command)
        return Refuse(generalUsage, QStringLiteral("Unknown command \"%1\".").arg(first));
    return RunCommand(*command, args.mid(1));
}

QStringList CliCommandLine::Arrange(const CliCommand &command, const QStringList &args,
                                    QString &missing)
{
    QStringList optionWords;
    QStringList operands;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args[i];
        if (word == QLatin1String("--")) {
            operands += args.mid(i + 1);
            break;
        }
        if (!IsOptionWord(word)) {
            operands << word;
            continue;
        }
        const QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
        const CliOption *option = FindOption(command.Options, name);
        if (!option || option->ValueCount == 0) {
            optionWords << word;
            continue;
        }
        // An option of several values is handed on as the option given once per value.
        int taken = 0;
        for (; taken < option->ValueCount && i + 1 < args.size(); ++taken)
            optionWords << word << args[++i];
        if (taken < option->ValueCount)
            missing = word;
    }
    return optionWords + QStringList{QStringLiteral("--")} + operands;
}

int CliCommandLine::RunCommand(const CliCommand &command, const QStringList &args)
{
    const QString usage = UsageLine(command);
    QCommandLineParser parser;
    QList<CliOption> options = command.Options;
    options << HelpOption;
    for (const CliOption &option : options)
        parser.addOption(QCommandLineOption(option.Names, option.Description, option.ValueName));
    QString missing;
    const QStringList arranged = Arrange(command, args, missing);
    if (!missing.isEmpty())
        return Refuse(usage, QStringLiteral("Missing value after '%1'.").arg(missing));
    if (!parser.parse(QStringList{ProgramName} + arranged))
        return Refuse(usage, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        return Print(CommandHelp(command));
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() < command.MinOperands)
        return Refuse(usage, QStringLiteral("An argument is missing."));
    if (operands.size() > command.MaxOperands)
        return Refuse(usage, QStringLiteral("Too many arguments: \"%1\".")
                                 .arg(operands.mid(command.MaxOperands).join(QLatin1Char(' '))));
    QHash<QString, QStringList> values;
    for (const CliOption &option : command.Options)
        if (parser.isSet(option.Names.first()))
            values.insert(option.Names.first(), parser.values(option.Names.first()));
    return command.Run(CliArguments(operands, values, usage));
}

} // namespace tremola::cli
