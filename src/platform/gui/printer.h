// The program's one printer: every grid and chart print and the printer set-up use it,
// so a choice made once holds until the program ends.
#pragma once

class QPrinter;

namespace kova::platform {

// Created on first use and kept until the application ends.
QPrinter& programPrinter();

} // namespace kova::platform
