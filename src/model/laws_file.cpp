// The stress-strain file laws: a Type that names no built-in law is the path of a text file
// of points (stress, then strain), read into the record once, then interpolated linearly
// with a cursor that starts each lookup at the interval the previous one ended in.
#include "model/laws.h"
#include "model/laws_internal.h"
#include "util/numtext.h"

#include <QFile>
#include <map>

namespace kova::model {

namespace detail {

namespace {

// The most points a file may hold: the point index has always been a 16-bit number.
constexpr int kMaxPoints = 32767;

bool isSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Interpolates on the interval from point i to point i + 1. A vertical step (two points
// with the same strain, met only at exactly that strain) gives the mean of its stresses.
double interpolate(double x, const double* strain, const double* stress, int i) {
    const double de = strain[i + 1] - strain[i];
    if (de == 0) return (stress[i] + stress[i + 1]) / 2;
    return stress[i] + (stress[i + 1] - stress[i]) / de * (x - strain[i]);
}

// Looks x up from the record's cursor, upwards when x lies above the cursor's point and
// downwards otherwise, and leaves the cursor next to the interval last tested. Outside
// the points the stress is 0.
template <class Record> double lookUp(double x, Record& r) {
    const double* e = r.FileStrain.data();
    const double* s = r.FileStress.data();
    const int n = int(r.FileStrain.size()) - 1; // the number of points
    int c = r.FileCursor;
    if (x > e[c]) {
        while (c <= n - 2) {
            if (isBetween(x, e[c], e[c + 1])) return interpolate(x, e, s, c);
            r.FileCursor = ++c;
        }
        return 0;
    }
    while (c >= 1) {
        if (isBetween(x, e[c - 1], e[c])) return interpolate(x, e, s, c - 1);
        r.FileCursor = --c;
    }
    return 0;
}

template <class Record> double fileLaw(double x, Record& r) {
    const std::size_t size = r.FileStrain.size();
    if (!r.FileLoaded || size < 2 || r.FileStress.size() != size ||
        std::size_t(r.FileCursor) >= size - 1) [[unlikely]] {
        // Not read before the calculation (a record built by hand): read it now.
        const StressStrainPoints p = readStressStrainFile(r.Type);
        if (!p.error.isEmpty()) lawFails(p.error);
        storeStressStrainPoints(r, p);
    }
    return lookUp(x, r);
}

} // namespace

double fncSSSolidFile(double x, typSolid& s) {
    return fileLaw(x, s);
}

double fncSSBarFile(double x, typBar& b) {
    return fileLaw(x, b);
}

StressStrainPoints readStressStrainFile(const QString& path) {
    StressStrainPoints p;
    const QString file = QStringLiteral("stress-strain file \"") + path + QStringLiteral("\" ");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        p.error = file + QStringLiteral("cannot be opened (") + f.errorString() + ").";
        return p;
    }
    std::vector<double> numbers; // stress, strain, stress, strain, ...
    bool first = true;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        if (f.error() != QFileDevice::NoError) break;
        // Many editors begin a UTF-8 text with a byte-order mark: it is no part of a number.
        if (first && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
        first = false;
        qsizetype i = 0;
        while (i < line.size()) {
            while (i < line.size() && isSeparator(line[i]))
                ++i;
            const qsizetype start = i;
            while (i < line.size() && !isSeparator(line[i]))
                ++i;
            if (i == start) continue;
            const QString token = QString::fromLatin1(line.mid(start, i - start));
            const std::optional<double> v = util::parseNumber(token);
            if (!v) {
                p.error = file + QStringLiteral("holds \"") + token +
                          QStringLiteral("\", which is not a number (value ") +
                          QString::number(numbers.size() + 1) + ").";
                return p;
            }
            numbers.push_back(*v);
            if (numbers.size() > 2 * std::size_t(kMaxPoints)) {
                p.error = file + QStringLiteral("holds more than 32767 points.");
                return p;
            }
        }
    }
    if (f.error() != QFileDevice::NoError) {
        p.error = file + QStringLiteral("cannot be read (") + f.errorString() + ").";
        return p;
    }
    if (numbers.empty()) {
        p.error = file + QStringLiteral("holds no point.");
        return p;
    }
    if (numbers.size() % 2 != 0) {
        p.error = file + QStringLiteral("ends in the middle of a point: its last stress has "
                                        "no strain.");
        return p;
    }
    const std::size_t n = numbers.size() / 2;
    p.stress.assign(n + 1, 0.0);
    p.strain.assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        p.stress[k] = numbers[2 * k];
        p.strain[k] = numbers[2 * k + 1];
    }
    return p;
}

} // namespace detail

namespace {

// One file, read once for every object that names it.
struct FileUse {
    detail::StressStrainPoints points;
    QStringList objects;
};

// Stores the file's points into the record, or marks it unread when the file failed.
template <class Record> void storeOrClear(Record& r, const FileUse& f) {
    if (f.points.error.isEmpty())
        detail::storeStressStrainPoints(r, f.points);
    else
        r.FileLoaded = false;
}

} // namespace

QStringList loadStressStrainFiles() {
    resolveModelLaws();
    std::map<QString, FileUse> files;
    QStringList order; // paths in the order first met, for the messages
    auto use = [&](const QString& path, ObjectKind kind, int32_t row) -> const FileUse& {
        auto it = files.find(path);
        if (it == files.end()) {
            it = files.emplace(path, FileUse{detail::readStressStrainFile(path), {}}).first;
            order << path;
        }
        it->second.objects << lawObjectName(kind, row);
        return it->second;
    };
    for (int32_t i = 0; i < gSolidCount; ++i) {
        typSolid& s = gSolid[i];
        if (s.Law != &detail::fncSSSolidFile) continue;
        storeOrClear(s, use(s.Type, KindSolid, s.Row));
    }
    for (const BarKindArray& k : barKindArrays()) {
        for (int32_t i = 0; i < k.count; ++i) {
            typBar& b = k.records[i];
            if (b.Law != &detail::fncSSBarFile) continue;
            storeOrClear(b, use(b.Type, k.kind, b.Row));
        }
    }
    QStringList messages;
    for (const QString& path : order) {
        const FileUse& f = files.at(path);
        if (!f.points.error.isEmpty())
            messages << f.objects.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                            f.points.error;
    }
    return messages;
}

} // namespace kova::model
