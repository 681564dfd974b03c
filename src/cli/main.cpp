// terravel-cli: headless checks, runs, tables, maps and graphs of Terravel data sets.
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/commands.h"

namespace {

// Written to standard output with exit code 0 when help is asked for, and to standard error with
// exit code 4 when the command is absent or unknown.
constexpr const char* usage =
    "usage: terravel-cli COMMAND ARGUMENTS\n"
    "commands:\n"
    "  save IN.inp OUT.inp                 read IN and write it again as OUT with its input record\n"
    "  check IN.inp                        run the full input check; error.lst in the current folder\n"
    "  run IN.inp [--stepwise] [--no-balance]  run the model; output files beside IN\n"
    "  run A.inp B.inp ... [-j N] [--stepwise] [--no-balance]\n"
    "                                      runs of several data sets, N at a time; one line each\n"
    "  table OUT.out --category KEY (--month M | --polygon P) [--csv] [--save FILE.prn]\n"
    "  map IN.inp (--geojson F | --svg F | --png F | --bmp F)\n"
    "  map IN.inp --output OUT.out --category KEY --month M [--column K] [--limits L1,...,Ln --colours C1,...,Cn]\n"
    "      (--geojson F | --svg F | --png F | --bmp F)\n"
    "  map IN.inp --gis FILE [--crs CRS --origin X0,Y0 [--rotation DEG]]\n"
    "                       [--output OUT.out (--month M | --all-months)]\n"
    "  graph OUT.out --category KEY (--polygon P | --month M [--select N1,N2,...]) (--svg F | --png F | --bmp F)\n"
    "  guided --rows R --cols C --nodes n1,...,nR --y Y1,...,YR --x X1,...,XC --first F1,...,FR\n"
    "         [--title1 TEXT] [--title2 TEXT] OUT.inp\n"
    "                                      build a regular network and write it as a new data set\n"
    "  group IN.inp GROUP [--csv | --set VALUES.csv --out OUT.inp]\n"
    "                                      show a data group as a table, or set it from a table\n"
    "\"terravel-cli COMMAND --help\" tells more of a command.\n";

// Picks the command by an exact, case-sensitive match of the first word and returns that command's
// exit code unchanged. Exceptions pass through to main.
int run(int argc, char** argv) {
    using namespace terravel::cli;
    // Must come first: with no command word argv[1] is the null pointer that ends argv, and the
    // range from argv + 2 below would start past its end.
    if (argc < 2) {
        std::cerr << usage;
        return UsageOrFileError;
    }
    const std::string_view command = argv[1];
    // For "table a.out --csv" argc is 4 and the two words after the name are copied; with the
    // command alone argc is 2 and the range is empty.
    const Arguments args(argv + 2, argv + argc);
    if (command == "save") return commandSave(args, std::cout, std::cerr);
    if (command == "check") return commandCheck(args, std::cout, std::cerr);
    if (command == "run") return commandRun(args, std::cout, std::cerr);
    if (command == "table") return commandTable(args, std::cout, std::cerr);
    if (command == "map") return commandMap(args, std::cout, std::cerr);
    if (command == "guided") return commandGuided(args, std::cout, std::cerr);
    if (command == "graph") return commandGraph(args, std::cout, std::cerr);
    if (command == "group") return commandGroup(args, std::cout, std::cerr);
    // Looks at the first word alone. In "run --help" the first word is run, so --help reaches
    // commandRun as an argument.
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << usage;
        return Success;
    }
    std::cerr << "unknown command \"" << command << "\"\n" << usage;
    return UsageOrFileError;
}

}  // namespace

// Both handlers fall through to the return at the end, so an exception that reaches them gives
// exit code 4. bad_alloc derives from exception and has to be caught first to get its own message.
int main(int argc, char** argv) {
    // Whatever a file holds, running out of memory is a failure to report
    // (exit 4), never a crash.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "terravel-cli: there is not enough memory for this command\n";
    } catch (const std::exception& failure) {
        std::cerr << "terravel-cli: " << failure.what() << "\n";
    }
    return terravel::cli::UsageOrFileError;
}
