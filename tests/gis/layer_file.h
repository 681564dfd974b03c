// A GIS file opened for reading with GDAL, closed when it goes.
#pragma once

#include <gdal_priv.h>

#include <filesystem>
#include <memory>

namespace terravel::test {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// Nothing when GDAL cannot open the file as vector layers.
inline Dataset openLayerFile(const std::filesystem::path& file) {
    static const bool registered = (GDALAllRegister(), true);
    (void)registered;
    return Dataset(GDALDataset::Open(file.string().c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

}  // namespace terravel::test
