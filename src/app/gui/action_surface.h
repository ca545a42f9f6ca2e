// The command surface over the main window's QActions: menu items by name and index,
// toolbar buttons by key. An item's tag is the action's "tag" property.
#pragma once

#include "frame/command_surface.h"

#include <QHash>
#include <QPointer>

class QAction;

namespace kova::app::gui {

class ActionCommandSurface final : public CommandSurface {
public:
    void addItem(const QString& name, int16_t index, QAction* action);
    void addButton(const QString& key, QAction* action);
    // Null when there is no such item or button.
    QAction* item(const QString& name, int16_t index) const;
    QAction* button(const QString& key) const;

    bool itemEnabled(const QString& name, int16_t index) const override;
    void setItemEnabled(const QString& name, int16_t index, bool on) override;
    bool itemVisible(const QString& name, int16_t index) const override;
    void setItemVisible(const QString& name, int16_t index, bool on) override;
    bool itemChecked(const QString& name, int16_t index) const override;
    void setItemChecked(const QString& name, int16_t index, bool on) override;
    QString itemCaption(const QString& name, int16_t index) const override;
    void setItemCaption(const QString& name, int16_t index, const QString& caption) override;
    QString itemTag(const QString& name, int16_t index) const override;
    void setItemTag(const QString& name, int16_t index, const QString& tag) override;

    bool buttonEnabled(const QString& key) const override;
    void setButtonEnabled(const QString& key, bool on) override;
    bool buttonVisible(const QString& key) const override;
    void setButtonVisible(const QString& key, bool on) override;
    QString buttonToolTip(const QString& key) const override;
    void setButtonToolTip(const QString& key, const QString& tip) override;

private:
    QAction* needItem(const QString& name, int16_t index) const;
    QAction* needButton(const QString& key) const;
    QHash<std::pair<QString, int>, QPointer<QAction>> items_;
    QHash<QString, QPointer<QAction>> buttons_;
};

} // namespace kova::app::gui
