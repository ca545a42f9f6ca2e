// Help at a keyword: the program's help file beside the program, handed to the help port.
#pragma once

#include <QString>

namespace kova::util {

// The help file: the program folder joined with "Kova.hlp".
QString helpFilePath();

// Opens the help file at the keyword ("Option", "Add Point", "Add Rect").
void fncDlgShowHelp(const QString& helpKey);

} // namespace kova::util
