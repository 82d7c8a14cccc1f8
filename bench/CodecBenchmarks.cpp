// Per-call cost of the program codec: encoding, decoding a dump, reading a file.

#include "model/ProgramFixtures.h"
#include "model/ProgramValueMapping.h"

#include "model/SysExFormat.h"

#include <benchmark/benchmark.h>

namespace
{
void programEncode (benchmark::State& state)
{
    // Built once before the loop, which alone is timed, so the figure is the encoding without the
    // fixture.
    const auto program = tavlo::test::makeDistinctProgram();

    for (auto _ : state)
        benchmark::DoNotOptimize (program.createSysExData());
}
BENCHMARK (programEncode);

void dumpDecode (benchmark::State& state)
{
    const auto dump = tavlo::test::programDumpMessage (tavlo::test::makeDistinctProgram());

    // DoNotOptimize keeps the compiler from dropping a parse whose result nobody uses.
    for (auto _ : state)
        benchmark::DoNotOptimize (parseProgramDump (dump));
}
BENCHMARK (dumpDecode);

void fileRead (benchmark::State& state)
{
    const juce::TemporaryFile temp (".tvl");
    const auto bytes = tavlo::test::programFileBytes (tavlo::test::makeDistinctProgram());

    // The file is written once and read again in each iteration, so writing stays out of the
    // figure. If it fails, SkipWithError marks the run as failed and the loop is never entered.
    if (! temp.getFile().replaceWithData (bytes.getData(), bytes.getSize()))
    {
        state.SkipWithError ("cannot write the program file");
        return;
    }

    for (auto _ : state)
        benchmark::DoNotOptimize (readProgramFile (temp.getFile()));
}
BENCHMARK (fileRead);
} // namespace
