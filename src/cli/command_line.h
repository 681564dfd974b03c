// The command line of one command, on CLI11: its options and positional
// arguments, its --help, and its usage errors, which print one line naming
// the problem and the usage line and end the command with exit code 4.
//
// All commands take file names the same way: an argument that starts with a
// dash is an option, and "--" ends the options, so "-- -x.inp" names the
// file "-x.inp".
#pragma once

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "model/file_access.h"

namespace terravel::cli {

class CommandLine {
public:
    // `name`: the command ("run"); `usage`: its usage line(s), ending in a line end.
    CommandLine(std::string name, const std::string& description, std::string usage)
        : name_(std::move(name)), usage_(std::move(usage)), app_(description, "terravel-cli " + name_) {
        app_.footer(usage_ + "Exit codes: 0 success, 1 input errors, 2 a runtime error stopped the run,\n"
                             "3 accuracy failure, 4 a usage or file error. \"--\" ends the options.");
    }

    CLI::App& app() { return app_; }

    // Nothing when the command goes on; otherwise the exit code to end it
    // with: 0 after --help (the help on `out`), 4 after a usage error.
    std::optional<int> parse(const Arguments& args, std::ostream& out, std::ostream& err) {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        try {
            app_.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            out << app_.help();
            return Success;
        } catch (const CLI::ExtrasError&) {
            return usageError(err, unexpected(app_.remaining()));
        } catch (const CLI::ArgumentMismatch& error) {
            return usageError(err, mismatch(error.what()));
        } catch (const CLI::ParseError& error) {
            return usageError(err, error.what());
        }
        return std::nullopt;
    }

    // Prints "terravel-cli NAME: PROBLEM" and the usage line; returns 4.
    int usageError(std::ostream& err, const std::string& problem) const {
        err << "terravel-cli " << name_ << ": " << problem << '\n' << usage_;
        return UsageOrFileError;
    }

    // A positional argument that must be given: the usage error when it is not.
    std::optional<int> require(const std::string& value, const std::string& what, std::ostream& err) const {
        if (!value.empty()) return std::nullopt;
        return usageError(err, what + " is missing");
    }

    // A command never writes over a file it reads: the file error (exit 4)
    // when one of `written` is one of `read`.
    std::optional<int> refuseWritingOverRead(const std::vector<std::filesystem::path>& written,
                                             const std::vector<std::filesystem::path>& read,
                                             std::ostream& err) const {
        for (const auto& target : written)
            for (const auto& source : read)
                if (!target.empty() && !source.empty() && sameExistingFile(target, source)) {
                    err << "terravel-cli " << name_ << ": " << target.string() << " is a file this command reads ("
                        << source.string() << "); it is not written over. Choose another name.\n";
                    return UsageOrFileError;
                }
        return std::nullopt;
    }

private:
    static std::string unexpected(const std::vector<std::string>& extras) {
        const auto dashed = std::find_if(extras.begin(), extras.end(),
                                         [](const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; });
        if (dashed != extras.end()) {
            // "-x.inp" may be meant as a file name; "--fast" hardly.
            const bool mayBeFile = dashed->rfind("--", 0) != 0 || dashed->find_first_of("./") != std::string::npos;
            return "unknown option \"" + *dashed + "\"" +
                   (mayBeFile ? " (a file name that starts with a dash goes after \"--\")" : "");
        }
        return "unexpected argument \"" + (extras.empty() ? std::string() : extras.front()) + "\"";
    }

    // "--svg: 1 required TEXT missing" and "--month: At Most 1 required but
    // received 2" in plain words.
    static std::string mismatch(const std::string& text) {
        const std::string option = text.substr(0, text.find(':'));
        if (text.find("missing") != std::string::npos) return option + " needs a value";
        if (text.find("At Most") != std::string::npos) return option + " is given twice";
        return text;
    }

    std::string name_;
    std::string usage_;
    CLI::App app_;
};

}  // namespace terravel::cli
