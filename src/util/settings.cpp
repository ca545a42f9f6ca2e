#include "util/settings.h"

#include "platform/ports.h"
#include "util/numtext.h"
#include "util/text_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kova::util {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

// ---- The file format: "[Section]" lines open a section, "Key=Value" lines follow. Names
// are compared without regard to letter case and without the blanks around them; a value
// loses the blanks around it and one pair of enclosing double quotes (the writer adds
// such a pair when a value needs it to come back unchanged). Lines starting with ";" and
// lines without "=" are no keys.

bool isComment(const QString& trimmedLine) {
    return trimmedLine.startsWith(QLatin1Char(';'));
}

// The section name of a header line, or nothing for any other line.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    qsizetype end = t.indexOf(QLatin1Char(']'));
    if (end < 0) end = t.size();
    return t.mid(1, end - 1).trimmed();
}

// The key name of a key line, or nothing.
std::optional<QString> keyOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t)) return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    return t.left(eq).trimmed();
}

QString valueOf(const QString& line) {
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString encodeValue(const QString& value) {
    const bool edgeBlanks = value != value.trimmed();
    const bool enclosed =
        value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"');
    if (edgeBlanks || enclosed) return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's lines; nothing when it does not exist or cannot be read.
std::optional<QStringList> readLines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QString text = QString::fromUtf8(f.readAll());
    // Byte-order marks at the start are no part of the first line, however many a damaged
    // file has (the conversion drops one only): the writer leaves them all out, so a mark
    // read as text would make the same line a section header after the next write.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast(); // final line break
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

// Index of the first header of `section`, or -1.
qsizetype findSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i]);
        if (s && sameName(*s, section)) return i;
    }
    return -1;
}

// Index of the line after the last line of the section whose header is at `header`.
qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && !sectionOf(lines[i]))
        ++i;
    return i;
}

// Index of the first line of `key` in the section at `header`, or -1.
qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key) {
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && sameName(*k, key)) return i;
    }
    return -1;
}

// The stored text of a key, or nothing when file, section or key is missing.
std::optional<QString> lookup(const QString& section, const QString& key, const QString& file) {
    const auto lines = readLines(file);
    if (!lines) return std::nullopt;
    const qsizetype header = findSection(*lines, section.trimmed());
    if (header < 0) return std::nullopt;
    const qsizetype at = findKey(*lines, header, key.trimmed());
    if (at < 0) return std::nullopt;
    return valueOf((*lines)[at]);
}

// ---- Text to number, as every typed read converts it.

enum class NumberKind { Number, NotNumber, OutOfRange };
struct NumberRead {
    NumberKind kind;
    double value;
};

NumberRead readNumber(const QString& text) {
    if (const auto v = parseNumber(text)) return {NumberKind::Number, *v};
    // The number conversion refuses a number too large for a double as well: tell that
    // apart, since such a number gives the caller's default, while other text reads as 0
    // (a number too small for a double reads as 0 too).
    const QString t = text.trimmed();
    for (QChar c : t)
        if (!(c.isDigit() || QStringLiteral(".+-eE").contains(c)))
            return {NumberKind::NotNumber, 0};
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok && std::isinf(v)) return {NumberKind::OutOfRange, 0};
    return {NumberKind::NotNumber, 0};
}

// The integer at the start of the text: blanks, a sign, digits; the rest is ignored.
// Nothing when the integer lies outside the 16-bit range.
std::optional<int16_t> leadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long v = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        v = v * 10 + (text[i].unicode() - '0');
        if (v > 1'000'000) return std::nullopt; // far outside already; stop before overflow
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(v);
}

QString variantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
        return formatGeneral(v.toDouble());
    case QMetaType::Float:
        return formatSingle(v.toFloat());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

bool storable(const QString& section, const QString& key, const QString& value) {
    auto hasBreak = [](const QString& s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
    };
    if (hasBreak(section) || hasBreak(key) || hasBreak(value)) return false;
    if (section.contains(QLatin1Char(']'))) return false;
    const QString k = key.trimmed();
    return !k.isEmpty() && !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char(';')) &&
           !k.startsWith(QLatin1Char('['));
}

QString settingsFileName() {
    return platform::kAppTitle + QStringLiteral(".ini");
}

// A settings file kept beside an installed program carries the user's settings into the
// user's own file, which starts as its copy. The copy is written afresh (not copied with
// the file's permissions), so that a read-only original gives a file the user can write.
void seedSettingsFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return; // missing or unreadable: defaults
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return;
    if (out.write(bytes) != bytes.size()) return;
    out.commit();
}

} // namespace

void setSettingsFolder(const QString& folder) {
    folderOverride() = folder;
}

QString settingsFileFor(const QString& programFolder, const QString& userFolder) {
    const QString name = settingsFileName();
    const QString besideProgram = fncUtilPathJoin(programFolder, name);
    if (QFileInfo(programFolder).isWritable()) return besideProgram;
    QDir().mkpath(userFolder);
    const QString own = fncUtilPathJoin(userFolder, name);
    if (!QFileInfo::exists(own)) seedSettingsFile(besideProgram, own);
    return own;
}

QString settingsFilePath() {
    const QString folder = folderOverride();
    if (!folder.isEmpty()) return fncUtilPathJoin(folder, settingsFileName());
    return settingsFileFor(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString formatSingle(float x) {
    if (!std::isfinite(x)) return formatGeneral(x);
    // The shortest decimal that reads back as this float has at most 9 digits, which the
    // general 15-digit form then shows unchanged.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    double shortest = 0;
    std::from_chars(buf, res.ptr, shortest);
    return formatGeneral(shortest);
}

QString fncUtilProfileGetString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file) {
    return lookup(section, key, file).value_or(defaultValue);
}

int16_t fncUtilProfileGetInteger(const QString& section, const QString& key, int16_t defaultValue,
                                 const QString& file) {
    const auto text = lookup(section, key, file);
    if (!text) return defaultValue;
    return leadingInteger(*text).value_or(defaultValue);
}

int32_t fncUtilProfileGetLong(const QString& section, const QString& key, int32_t defaultValue,
                              const QString& file) {
    const QString text = fncUtilProfileGetString(section, key, QString::number(defaultValue), file);
    const NumberRead n = readNumber(text);
    if (n.kind == NumberKind::OutOfRange) return defaultValue;
    const double r = std::nearbyint(n.value); // halves to the even neighbour
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(r);
}

float fncUtilProfileGetSingle(const QString& section, const QString& key, float defaultValue,
                              const QString& file) {
    const QString text = fncUtilProfileGetString(section, key, formatSingle(defaultValue), file);
    const NumberRead n = readNumber(text);
    if (n.kind == NumberKind::OutOfRange || std::fabs(n.value) > std::numeric_limits<float>::max())
        return defaultValue;
    return static_cast<float>(n.value);
}

double fncUtilProfileGetDouble(const QString& section, const QString& key, double defaultValue,
                               const QString& file) {
    const QString text = fncUtilProfileGetString(section, key, formatGeneral(defaultValue), file);
    const NumberRead n = readNumber(text);
    if (n.kind == NumberKind::OutOfRange) return defaultValue;
    return n.value;
}

bool fncUtilProfileGetBoolean(const QString& section, const QString& key, bool defaultValue,
                              const QString& file) {
    const QString text = fncUtilProfileGetString(
        section, key, defaultValue ? QStringLiteral("-1") : QStringLiteral("0"), file);
    return text == QLatin1String("-1") || text == QLatin1String("True");
}

QVariant fncUtilProfileGetVariant(const QString& section, const QString& key,
                                  const QVariant& defaultValue, const QString& file) {
    return QVariant(fncUtilProfileGetString(section, key, variantText(defaultValue), file));
}

int32_t fncUtilProfileWrite(const QString& section, const QString& key, const QString& value,
                            const QString& file) {
    if (!storable(section, key, value)) return 0;
    QStringList lines;
    if (QFileInfo::exists(file)) {
        auto existing = readLines(file);
        if (!existing) return 0; // never replace a file that could not be read
        lines = *existing;
    }
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    const QString line = k + QLatin1Char('=') + encodeValue(value);
    const qsizetype header = findSection(lines, sec);
    if (header < 0) {
        lines << QLatin1Char('[') + sec + QLatin1Char(']') << line;
    } else if (const qsizetype at = findKey(lines, header, k); at >= 0) {
        lines[at] = line;
    } else {
        // After the section's last non-blank line, so blank lines between sections stay.
        qsizetype end = sectionEnd(lines, header);
        while (end > header + 1 && lines[end - 1].trimmed().isEmpty())
            --end;
        lines.insert(end, line);
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return 0;
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (out.write(bytes) != bytes.size()) return 0;
    return out.commit() ? 1 : 0;
}

QString fncUtilIniGetString(const QString& section, const QString& key,
                            const QString& defaultValue) {
    return fncUtilProfileGetString(section, key, defaultValue, settingsFilePath());
}
int16_t fncUtilIniGetInteger(const QString& section, const QString& key, int16_t defaultValue) {
    return fncUtilProfileGetInteger(section, key, defaultValue, settingsFilePath());
}
int32_t fncUtilIniGetLong(const QString& section, const QString& key, int32_t defaultValue) {
    return fncUtilProfileGetLong(section, key, defaultValue, settingsFilePath());
}
float fncUtilIniGetSingle(const QString& section, const QString& key, float defaultValue) {
    return fncUtilProfileGetSingle(section, key, defaultValue, settingsFilePath());
}
double fncUtilIniGetDouble(const QString& section, const QString& key, double defaultValue) {
    return fncUtilProfileGetDouble(section, key, defaultValue, settingsFilePath());
}
bool fncUtilIniGetBoolean(const QString& section, const QString& key, bool defaultValue) {
    return fncUtilProfileGetBoolean(section, key, defaultValue, settingsFilePath());
}
QVariant fncUtilIniGetVariant(const QString& section, const QString& key,
                              const QVariant& defaultValue) {
    return fncUtilProfileGetVariant(section, key, defaultValue, settingsFilePath());
}
int32_t fncUtilIniWrite(const QString& section, const QString& key, const QString& value) {
    return fncUtilProfileWrite(section, key, value, settingsFilePath());
}

} // namespace kova::util
