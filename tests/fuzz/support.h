// Shared pieces of the fuzz targets: the Qt application every target runs inside, a
// private folder for the files a reader takes by path, and the check that stops a run
// when a reader breaks a promise of its own.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace kova::fuzz {

// A QCoreApplication for the life of the process, with Qt's own warnings silenced (a
// damaged file makes Qt warn; the reader's answer is what the target looks at).
void initApplication();

// The process's private folder for files handed to a reader by path.
QString folder();

// Writes the bytes as the whole file.
void writeFile(const QString& path, const QByteArray& bytes);

// Lays the grid out as a sheet window of the kind does (copied from a sheet laid out
// once: the layout is the same every time, and building it dominates a short input).
void layOutSheet(platform::FlexGrid& grid, model::ObjectKind kind);

// The input as bytes, without a copy (valid during the call).
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
}

// Ends the run with the message when `ok` is false: a property the reader promises does
// not hold (libFuzzer then keeps the input that broke it).
void require(bool ok, const char* what);

} // namespace kova::fuzz
