// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>

namespace {

constexpr const char* kProgramMenuItem = "ondrelMenuItem";

// "&Contents\tF1": the part before the tab without its "&" is the name, the part after it
// the key.
QString ItemName(const QString& text) {
    // Without a tab indexOf gives -1, and left(-1) is the whole text, so an item that shows no key
    // keeps its full name.
    QString name = text.left(text.indexOf('\t'));
    // The search goes on one past the removed mark, so the character that slid into its place is
    // kept: "Save && Exit" becomes "Save & Exit".
    for (qsizetype at = name.indexOf('&'); at >= 0 && at < name.size();
         at = name.indexOf('&', at + 1)) {
        name.remove(at, 1);
    }
    return name;
}

QString ItemKey(const QString& text) {
    const qsizetype tab = text.indexOf('\t');
    return tab < 0 ? QString() : text.mid(tab + 1);
}

// One item of one of the program's menus. Pressing it is choosing it.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuItemAccessible(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}

    bool isValid() const override { return action_ != nullptr && menu_ != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return {};
        }
        if (kind == QAccessible::Name) {
            return ItemName(action_->text());
        }
        return kind == QAccessible::Accelerator ? ItemKey(action_->text()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The geometry is relative to the menu while accessibility works in screen coordinates, so
        // the corner is mapped; the size needs no change.
        const QRect place = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override {
        return action_ != nullptr && action_->isSeparator() ? QAccessible::Separator
                                                            : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.focusable = true;
        // Keyboard focus belongs to widgets, which an action is not; the menu's active action, the
        // highlighted one, stands in for it.
        state.focused = menu_->activeAction() == action_;
        state.invisible = !action_->isVisible() || !menu_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && action_ != nullptr && action_->isEnabled()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Both pointers turn null when Qt deletes the action or the menu, so an interface that
    // outlives them reports itself invalid instead of reading a dead object.
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
};

// An action can be attached to several objects; the first menu among them is taken.
QMenu* MenuHolding(QAction* action) {
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return menu;
        }
    }
    return nullptr;
}

// A window of dialog type that is no QDialog: the program's template dialogs.
bool IsTemplateDialog(QObject* object) {
    // The cast below relies on this test, since Qt may ask about an object that is no widget.
    if (!object->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(object);
    return widget->isWindow() && widget->windowType() == Qt::Dialog &&
           qobject_cast<QDialog*>(widget) == nullptr;
}

QAccessibleInterface* ProgramAccessible(const QString&, QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* action = qobject_cast<QAction*>(object);
        action != nullptr && action->property(kProgramMenuItem).toBool()) {
        // An action in no menu has no parent or place to report, so it is left to Qt.
        QMenu* menu = MenuHolding(action);
        return menu != nullptr ? new MenuItemAccessible(action, menu) : nullptr;
    }
    if (IsTemplateDialog(object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ProgramAccessible);
        installed = true;
    }
}

void MarkProgramMenuItem(QAction* action) {
    action->setProperty(kProgramMenuItem, true);
}
