#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared set-up of the fuzz targets: one application object, quiet logging and
// a private folder for the files the readers are given.
namespace FuzzSupport {

// Creates the application object and the private folder once; cheap afterwards.
void init();
// Writes the input to a file with the given suffix in the private folder and
// returns its path (the same path on every call for one suffix).
QString writeInput(const uint8_t* data, size_t size, const QString& suffix);
// The private folder, for targets that unpack files.
QString folder();

} // namespace FuzzSupport

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
