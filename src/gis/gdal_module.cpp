#include "gis/gdal_module.h"

#include <dlfcn.h>

#include <system_error>

#include "gis/gis_messages.h"

#ifndef TERRAVEL_GIS_MODULE_FROM_BINDIR
#define TERRAVEL_GIS_MODULE_FROM_BINDIR "../lib/terravel/libterravel_gis_gdal.so"
#endif
#ifndef TERRAVEL_GIS_MODULE_BUILT
#define TERRAVEL_GIS_MODULE_BUILT ""
#endif

namespace terravel::gis {

namespace {

namespace fs = std::filesystem;

// Where the module may be: beside the running program as installed, then where
// the build made it (a program run from the build tree, a test).
std::vector<fs::path> moduleCandidates() {
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) candidates.push_back((program.parent_path() / TERRAVEL_GIS_MODULE_FROM_BINDIR).lexically_normal());
    if (!std::string_view(TERRAVEL_GIS_MODULE_BUILT).empty()) candidates.emplace_back(TERRAVEL_GIS_MODULE_BUILT);
    return candidates;
}

struct LoadedModule {
    const GdalLayerFunctions* functions = nullptr;
    std::string problem;
};

LoadedModule loadModule() {
    LoadedModule loaded;
    const std::vector<fs::path> candidates = moduleCandidates();
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        if (!fs::is_regular_file(candidate, error)) continue;
        // Its own symbols and GDAL's stay private to it; it is never unloaded.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* reason = ::dlerror();
            loaded.problem = messages::moduleNotLoaded(candidate.string(), reason ? reason : "");
            return loaded;
        }
        using Entry = const GdalLayerFunctions* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "terravel_gis_gdal_functions"));
        const GdalLayerFunctions* functions = entry ? entry() : nullptr;
        if (!functions || functions->version != GdalLayerFunctions::currentVersion || !functions->crsProblem ||
            !functions->writeLayers) {
            loaded.problem = messages::moduleNotLoaded(candidate.string(), "it is not the one of this program");
            return loaded;
        }
        loaded.functions = functions;
        return loaded;
    }
    loaded.problem = messages::moduleNotLoaded(candidates.empty() ? std::string("libterravel_gis_gdal.so")
                                                                  : candidates.front().string(),
                                               "no such file");
    return loaded;
}

}  // namespace

const GdalLayerFunctions* gdalLayerFunctions(std::string& problem) {
    // Loaded once for the whole process, as GDAL keeps its drivers.
    static const LoadedModule loaded = loadModule();
    if (!loaded.functions) problem = loaded.problem;
    return loaded.functions;
}

}  // namespace terravel::gis
