#include "sheets/edit_join.h"

#include "app/frame.h"

#include <QHash>

namespace kova::sheets {

namespace {

QHash<QString, EditJoin*>& joins() {
    static QHash<QString, EditJoin*> map;
    return map;
}

QString keyOf(const QString& className, const QString& tag) {
    return className + QLatin1Char('\n') + tag;
}

} // namespace

void registerEditJoin(const QString& className, const QString& tag, EditJoin* join) {
    joins().insert(keyOf(className, tag), join);
}

void unregisterEditJoin(const QString& className, const QString& tag, const EditJoin* join) {
    const QString key = keyOf(className, tag);
    if (joins().value(key) == join) joins().remove(key);
}

EditJoin* findEditJoin(const QString& className, const QString& tag) {
    return joins().value(keyOf(className, tag), nullptr);
}

EditJoin* findEditJoin(const app::ChildWindow& child) {
    return findEditJoin(child.className(), child.tag());
}

EditJoinRegistration::EditJoinRegistration(QString className, QString tag, EditJoin* join)
    : className_(std::move(className)), tag_(std::move(tag)), join_(join) {
    registerEditJoin(className_, tag_, join_);
}

EditJoinRegistration::~EditJoinRegistration() {
    unregisterEditJoin(className_, tag_, join_);
}

} // namespace kova::sheets
