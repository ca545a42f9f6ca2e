/*
 * Keeps one process-wide solver output file and the first error it met. open truncates the file
 * and clears the kept error; write and flush record a failure only when no error is kept yet, so
 * the earliest failure wins. close flushes, closes and hands the kept error back, so a write that
 * failed early is still reported at the end of a run.
 */
#include "solver/textfile.h"

namespace kova::solver {

// A function-local static, so every caller shares this one file object from its first use on.
SolverTextFile& solverTextFile() {
    static SolverTextFile f;
    return f;
}

bool SolverTextFile::open(const QString& path, QString* error) {
    close();
    error_.clear();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = "Can't write " + path + " (" + file_.errorString() + ").";
        if (error) *error = error_;
        return false;
    }
    return true;
}

bool SolverTextFile::write(const QByteArray& bytes) {
    if (!file_.isOpen()) return false;
    if (file_.write(bytes) != bytes.size()) {
        if (error_.isEmpty())
            error_ = "Can't write " + file_.fileName() + " (" + file_.errorString() + ").";
        return false;
    }
    return true;
}

bool SolverTextFile::flush() {
    if (!file_.isOpen()) return false;
    if (!file_.flush() && error_.isEmpty())
        error_ = "Can't write " + file_.fileName() + " (" + file_.errorString() + ").";
    return error_.isEmpty();
}

bool SolverTextFile::close(QString* error) {
    // A file that is not open is only asked for the error kept since the last open; nothing is
    // flushed.
    if (!file_.isOpen()) return error_.isEmpty();
    if (!file_.flush() && error_.isEmpty())
        error_ = "Can't write " + file_.fileName() + " (" + file_.errorString() + ").";
    file_.close();
    if (error) *error = error_;
    return error_.isEmpty();
}

} // namespace kova::solver
