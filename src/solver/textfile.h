// The solver text file: the header line written by the run sequence, then one line per
// converged (or accepted) loading step. The handle is closed on every end of a run.
#pragma once

#include <QFile>
#include <QString>

namespace kova::solver {

class SolverTextFile {
public:
    // Opens (truncating) the file for writing; false with `error` naming the file.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return file_.isOpen(); }
    // Appends text; false when the write failed (the error is kept).
    bool write(const QByteArray& bytes);
    // Hands what was written to the system, so that a full disk shows now; false when
    // this or an earlier write failed (the error is kept).
    bool flush();
    // Closes the file; false when a write or the close failed.
    bool close(QString* error = nullptr);
    QString path() const { return file_.fileName(); }
    QString lastError() const { return error_; }

private:
    QFile file_;
    QString error_;
};

SolverTextFile& solverTextFile();

// Closes the solver text file whenever the scope ends.
struct SolverTextFileCloser {
    ~SolverTextFileCloser() { solverTextFile().close(); }
};

} // namespace kova::solver
