// Input files built from readable text, for the tests, the headless runner and the
// examples. A source folder holds one text file per member sheet, named after the sheet:
// Beam.txt, Solid.txt, Bar.txt, PreTendon.txt, PosTendon.txt, External.txt (a missing
// file gives the kind's blank sheet). In each file:
//   - lines starting with "#" are comments; blank lines are skipped;
//   - the first other line names columns by their keys, separated by "|", in any order
//     and any subset of the sheet's columns ("No" is numbered by the builder);
//   - every further line is one data row, its cells separated by "|"; blanks around a
//     cell are dropped, missing cells at the end of a row stay empty;
//   - "{here}" in a cell stands for the absolute path of the source folder (for
//     stress-strain files kept beside the texts).
// Each member is laid out exactly as its input sheet lays it out and then saved whole,
// as the sheet saves it when it closes.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"

#include <QString>

namespace kova::testing {

// The file name of a kind's member text ("Solid.txt").
QString memberTextName(model::ObjectKind kind);

// Lays out the grid as the kind's sheet and fills it from member text. False with
// `error` set (naming the line) when a key is not one of the sheet's or a row has more
// cells than keys.
bool memberGridFromText(const QString& text, model::ObjectKind kind, const QString& here,
                        platform::FlexGrid& grid, QString* error);

// Builds the input file (an archive of the six members) at `archivePath`, replacing a
// file found there, from the member texts in `sourceDir`.
bool buildInputFile(const QString& sourceDir, const QString& archivePath, QString* error);

// Makes `path` the current document as opening it would: the document path and its
// working copy in the temporary folder.
bool openInputDocument(const QString& path, QString* error);

} // namespace kova::testing
