#include "util/text_path.h"

#include "platform/internal_error.h"
#include "platform/ports.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kova::util {

int16_t fncUtilColorPart(int32_t colour, const QString& part) {
    const auto bits = static_cast<uint32_t>(colour);
    if (part == QLatin1String("Red")) return static_cast<int16_t>(bits & 0xFF);
    if (part == QLatin1String("Green")) return static_cast<int16_t>((bits >> 8) & 0xFF);
    if (part == QLatin1String("Blue")) return static_cast<int16_t>((bits >> 16) & 0xFF);
    platform::raiseInternalError("fncUtilColorPart: part " + part.toStdString());
}

namespace {

// The left-to-right scan shared by both splits.
void splitFields(const QString& text, const QString& delimiters, bool keepEmpty, int32_t& count,
                 QStringList& parts) {
    // The entries beyond `count` are spares of the caller's array: fields overwrite them.
    while (parts.size() > count)
        parts.removeLast();
    while (parts.size() < count)
        parts.append(QString());
    auto append = [&](const QString& field) {
        if (!keepEmpty && field.isEmpty()) return;
        parts.append(field);
        ++count;
    };
    QString field;
    bool quoted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            field.append(c);
        } else if (!quoted && delimiters.contains(c)) {
            append(field);
            field.clear();
            if (c == QLatin1Char(' '))
                while (i + 1 < n && text[i + 1] == QLatin1Char(' '))
                    ++i;
        } else {
            field.append(c);
        }
    }
    append(field);
}

} // namespace

void fncUtilSplitKeepEmpty(const QString& text, const QString& delimiters, int32_t& count,
                           QStringList& parts) {
    splitFields(text, delimiters, true, count, parts);
}

void fncUtilSplit(const QString& text, const QString& delimiters, int32_t& count,
                  QStringList& parts) {
    splitFields(text, delimiters, false, count, parts);
}

QStringList commandArgsFrom(const QStringList& arguments) {
    // The system hands the arguments over already split (a quoted path with blanks is one
    // argument), so only the empty ones are dropped and enclosing quotes removed.
    QStringList out;
    for (const QString& a : arguments) {
        if (a.isEmpty()) continue;
        if (a.size() >= 2 && a.front() == QLatin1Char('"') && a.back() == QLatin1Char('"'))
            out << a.mid(1, a.size() - 2);
        else
            out << a;
    }
    return out;
}

int16_t fncUtilCommandArgs(int16_t& count, QStringList& args) {
    args = commandArgsFrom(QCoreApplication::arguments().mid(1));
    count = static_cast<int16_t>(std::min<qsizetype>(args.size(), INT16_MAX));
    return count;
}

QString fncUtilFileName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fncUtilPathJoin(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString mediaFilePath(const QString& mediaFolder, const QString& name) {
    return mediaFolder.isEmpty() ? QString() : fncUtilPathJoin(mediaFolder, name);
}

QString fncUtilShortenPath(const QString& path, int16_t maximumLength) {
    const qsizetype maxLen = maximumLength == 0 ? 40 : maximumLength;
    if (path.size() <= maxLen) return path;
    const qsizetype firstSep = path.indexOf(QLatin1Char('/'));
    const QString head = firstSep < 0 ? QString() : path.left(firstSep + 1);
    // The tail starts at a separator from the second character on: the first one whose
    // tail leaves room for "...", else the last one, else the whole path.
    qsizetype tailStart = -1;
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (path[i] != QLatin1Char('/')) continue;
        tailStart = i;
        if (path.size() - i <= maxLen - 3) break;
    }
    const QString tail = tailStart < 0 ? path : path.mid(tailStart);
    return head + QStringLiteral("...") + tail;
}

QString fncUtilTrimLeadingSpaces(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

void fncUtilWait(int32_t milliseconds) {
    QElapsedTimer timer; // monotonic: a wait across midnight still ends on time
    timer.start();
    platform::pumpEvents();
    for (;;) {
        const qint64 left = milliseconds - timer.elapsed();
        if (left <= 0) break;
        platform::ports().pump->waitForEvents(static_cast<int>(left));
        platform::pumpEvents();
    }
}

QString fncUtilRegGetString(int32_t, const QString&, const QString&) {
    return QString();
}

QString fncUtilSystemIniString(const QString&, const QString&, const QString& defaultValue) {
    return defaultValue;
}

QString fncUtilWindowsVersion() {
    // Major plus minor / 100 with two decimals, as a 6.0 system reports it.
    return QStringLiteral("6.00");
}

} // namespace kova::util
