// A stand-in for the analysis engine, loaded by the tests of the analysis run. Its entry point
// reads "names.dat" from the current folder and writes the project's output text (".dno"),
// plot file (".dnp") and run notes (".dnr"). The output text records what the engine was given:
// the argument, the current folder, the number of calls since the library was loaded and the
// lines of "names.dat", one "name: " line each.
//
// Built in variants by the preprocessor: TEST_NO_ENTRY exports no entry point,
// TEST_UNRESOLVED needs a symbol no library defines, TEST_NEEDS_DEP calls into another
// library (which the tests hide).
//
// The environment steers a run: TREM3_TEST_ENGINE_STARTED names a folder where the engine
// leaves a file named after its process when it is called; TREM3_TEST_ENGINE_WAIT names a file
// the engine then waits for (at most 60 s) before it reads "names.dat";
// TREM3_TEST_ENGINE_DELAY_MS makes it sleep; TREM3_TEST_ENGINE_SKIP lists extensions it does
// not write ("dnp,dnr"); TREM3_TEST_ENGINE_OUTCOME is written as the run's "outcome.dat";
// TREM3_TEST_ENGINE_REPORT and TREM3_TEST_ENGINE_NOTES replace the texts of the output text
// and the run notes.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

#if defined(TEST_UNRESOLVED)
extern "C" int trem_test_symbol_nobody_defines(void);
#endif
#if defined(TEST_NEEDS_DEP)
extern "C" int trem_test_dependency(void);
#endif

namespace {

int calls = 0;

std::vector<std::string> ReadNames()
{
    std::vector<std::string> lines;
    std::ifstream in("names.dat");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Skipped(const char *extension)
{
    const char *skip = std::getenv("TREM3_TEST_ENGINE_SKIP");
    return skip && std::strstr(skip, extension);
}

void MarkStarted()
{
    if (const char *started = std::getenv("TREM3_TEST_ENGINE_STARTED"))
        std::ofstream(std::string(started) + "/started-" + std::to_string(getpid())) << "\n";
}

void WaitIfAsked()
{
    if (const char *delay = std::getenv("TREM3_TEST_ENGINE_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    const char *wait = std::getenv("TREM3_TEST_ENGINE_WAIT");
    if (!wait || !*wait)
        return;
    for (int i = 0; i < 6000 && access(wait, F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Run(std::int32_t argument)
{
    ++calls;
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder - 1))
        folder[0] = '\0';
    MarkStarted();
    WaitIfAsked();
    // Read after the wait: a list overwritten meanwhile by another run would show here.
    const std::vector<std::string> names = ReadNames();
    if (names.size() < 5)
        return;
    if (const char *report = std::getenv("TREM3_TEST_ENGINE_REPORT")) {
        std::ofstream(names[2]) << report;
    } else if (!Skipped("dno")) {
        std::ofstream out(names[2]);
        out << "argument: " << argument << "\n";
        out << "folder: " << folder << "\n";
        out << "calls: " << calls << "\n";
        for (const std::string &name : names)
            out << "name: " << name << "\n";
    }
    if (!Skipped("dnp"))
        std::ofstream(names[3]) << "test engine plot file\n";
    if (const char *notes = std::getenv("TREM3_TEST_ENGINE_NOTES"))
        std::ofstream(names[4]) << notes;
    else if (!Skipped("dnr"))
        std::ofstream(names[4]) << "test engine run notes\n";
    if (const char *outcome = std::getenv("TREM3_TEST_ENGINE_OUTCOME"))
        std::ofstream("outcome.dat") << outcome;
}

} // namespace

#if defined(TEST_NO_ENTRY)
TEST_EXPORT void ITREMOLA_missing(std::int32_t argument)
{
    Run(argument);
}
#else
TEST_EXPORT void _ITREMOLA(std::int32_t argument)
{
#if defined(TEST_UNRESOLVED)
    argument += trem_test_symbol_nobody_defines();
#endif
#if defined(TEST_NEEDS_DEP)
    argument += trem_test_dependency();
#endif
    Run(argument);
}
#endif
