#include "gis/gdal_module.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <system_error>

#include "gis/gis_messages.h"

#ifndef TERRAVEL_GIS_MODULE_FROM_BINDIR
#define TERRAVEL_GIS_MODULE_FROM_BINDIR "../lib/terravel/libterravel_gis_gdal.so"
#endif
#ifndef TERRAVEL_GIS_MODULE_BUILT
#define TERRAVEL_GIS_MODULE_BUILT ""
#endif
#ifndef TERRAVEL_BUILD_FOLDER
#define TERRAVEL_BUILD_FOLDER ""
#endif

namespace terravel::gis {

namespace {

namespace fs = std::filesystem;

bool isWithin(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// Where the module may be: beside the running program as installed; for a
// program in the build folder (a test, a program not installed), where the
// build made it.
std::vector<fs::path> moduleCandidates() {
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return candidates;
    candidates.push_back((program.parent_path() / TERRAVEL_GIS_MODULE_FROM_BINDIR).lexically_normal());
    const fs::path buildFolder = fs::weakly_canonical(fs::path(TERRAVEL_BUILD_FOLDER), error);
    if (!error && isWithin(program, buildFolder) && !std::string_view(TERRAVEL_GIS_MODULE_BUILT).empty())
        candidates.emplace_back(TERRAVEL_GIS_MODULE_BUILT);
    return candidates;
}

const GdalLayerFunctions* loadModule(std::string& problem) {
    const std::vector<fs::path> candidates = moduleCandidates();
    std::error_code error;
    std::string tried;
    for (const fs::path& candidate : candidates) {
        if (!fs::is_regular_file(candidate, error)) {
            tried += (tried.empty() ? "" : ", ") + messages::quoted(candidate.string());
            continue;
        }
        // Its own symbols and GDAL's stay private to it; it is never unloaded.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* reason = ::dlerror();
            problem = messages::moduleNotLoaded(candidate.string(), reason ? reason : "");
            return nullptr;
        }
        using Entry = const GdalLayerFunctions* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "terravel_gis_gdal_functions"));
        const GdalLayerFunctions* functions = entry ? entry() : nullptr;
        if (!functions || !functions->build || std::strcmp(functions->build, gisModuleBuild()) != 0 ||
            !functions->crsProblem || !functions->writeLayers) {
            problem = messages::moduleNotLoaded(candidate.string(), "it was built with another build of the program");
            return nullptr;
        }
        return functions;
    }
    problem = messages::moduleMissing(tried.empty() ? messages::quoted("libterravel_gis_gdal.so") : tried);
    return nullptr;
}

}  // namespace

const char* gisModuleBuild() {
#ifdef TERRAVEL_GIS_MODULE_BUILD_TOKEN
    return TERRAVEL_GIS_MODULE_BUILD_TOKEN;
#else
    return "";
#endif
}

const GdalLayerFunctions* gdalLayerFunctions(std::string& problem) {
    // A module once loaded stays for the whole process, as GDAL keeps its
    // drivers; a module not found is looked for again at the next call.
    static std::mutex mutex;
    static const GdalLayerFunctions* loaded = nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!loaded) loaded = loadModule(problem);
    return loaded;
}

}  // namespace terravel::gis
