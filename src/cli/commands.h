// The commands of terravel-cli. Each takes the arguments after its name and
// returns the program's exit code:
//   0 success, 1 input errors, 2 a runtime error stopped the run,
//   3 accuracy failure, 4 a usage or file error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace terravel::cli {

enum ExitCode { Success = 0, InputErrors = 1, RuntimeError = 2, AccuracyFailure = 3, UsageOrFileError = 4 };

using Arguments = std::vector<std::string>;

int commandSave(const Arguments& args, std::ostream& out, std::ostream& err);
int commandCheck(const Arguments& args, std::ostream& out, std::ostream& err);
int commandRun(const Arguments& args, std::ostream& out, std::ostream& err);
int commandTable(const Arguments& args, std::ostream& out, std::ostream& err);
int commandMap(const Arguments& args, std::ostream& out, std::ostream& err);
int commandGuided(const Arguments& args, std::ostream& out, std::ostream& err);
int commandGraph(const Arguments& args, std::ostream& out, std::ostream& err);
int commandGroup(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace terravel::cli
