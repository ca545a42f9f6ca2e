// What an input file holds that its input sheets would not let stand: a derived cell that
// differs from what the sheet works out from its row's inputs, and a value that the
// sheet's check refuses or warns about when it is entered. The examples are held to it
// (examples_test, and kova_make_input --check when they are rebuilt).
#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kova::testing {

// The faults of one member (a grid file of the kind's sheet), each named by sheet, data
// row and column key: `Solid row 2, "Flexural Strain": "-7.86e-05", the sheet gives
// "-7.85714285714286E-05"` or `Solid row 1, "Flexural Stress" 2.2: Generally non positive
// (1, Flexural Stress).` A member that cannot be read is one fault.
QStringList memberFaults(const QByteArray& member, model::ObjectKind kind);

// The faults of every member of an input file; a file or member that cannot be read is
// one fault.
QStringList inputFileFaults(const QString& archivePath);

} // namespace kova::testing
