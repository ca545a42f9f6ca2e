/*
 * Builds the program's version record once, on first use, from the build's version macros and
 * fixed texts. It also sends address opening through one shared, replaceable opener, which falls
 * back to the desktop handler while it is empty.
 */
#include "util/version.h"

#include <QDesktopServices>
#include <QUrl>

namespace kova::util {

namespace {

// A function-local static, so setUrlOpener and fncUtilOpenUrl share one opener that exists from
// its first use.
UrlOpener& urlOpener() {
    static UrlOpener opener;
    return opener;
}

} // namespace

const VersionInfo& programVersion() {
    static const VersionInfo v{
        KOVA_VERSION_MAJOR,
        KOVA_VERSION_MINOR,
        KOVA_VERSION_PATCH,
        QStringLiteral("Fibre Model Analysis of Concrete Beam Sections"),
        QStringLiteral("Kova is a name of the Kova project."),
        QStringLiteral("Copyright (C) the Kova developers."),
        QStringLiteral("The Kova project"),
        QStringLiteral("Moment-curvature, load-deflection and section parameters of "
                       "reinforced and prestressed concrete beams."),
    };
    return v;
}

void setUrlOpener(UrlOpener opener) {
    urlOpener() = std::move(opener);
}

bool fncUtilOpenUrl(const QString& address) {
    // An installed opener takes every address and its answer is returned; an empty one lets the
    // desktop service open it.
    if (urlOpener()) return urlOpener()(address);
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace kova::util
