// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/menus.h"

#include <QMenu>

#include "platform/window/accessibility.h"
#include "platform/window/menu_record.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/window_record.h"
#include "platform/window/window_widgets.h"

namespace {

// A check mark shows only on a checked item; an unchecked item is not checkable, so that no
// style draws an empty box beside it.
void ShowCheckMark(QAction* action, bool checked) {
    // Checkable comes first, because Qt shows a check only on a checkable action.
    action->setCheckable(checked);
    action->setChecked(checked);
}

// Looks the item up by command, so where two items share one, the first in menu order gives the
// mark to restore.
void ChooseItem(HMENU menu, UINT command) {
    MenuItemRecord* item = FindMenuItem(menu, command);
    if (item == nullptr) {
        return;
    }
    // Qt toggles a checkable action by itself; the program sets its marks with ModifyMenu.
    ShowCheckMark(item->action, item->checked);
    // Posted rather than called, so the window's procedure runs from the message loop and not
    // inside Qt's triggered signal.
    PostInputMessage(menu->window, WM_COMMAND, item->command, MAKELPARAM(0, 0));
}

MenuItemRecord MakeItem(QMenu* popup, const MenuItemTemplate& item, HMENU menu) {
    // An item without text counts as a separator too; its command 0 matches no search, since
    // FindMenuItem skips separators.
    if ((item.flags & MF_SEPARATOR) != 0 || item.text == nullptr) {
        popup->addSeparator();
        return MenuItemRecord{nullptr, 0, "", false, true};
    }
    // An item text marks its mnemonic with "&" and puts the key's name after a tab; Qt reads
    // both the same way.
    QAction* action = popup->addAction(QString::fromUtf8(item.text));
    MarkProgramMenuItem(action);
    bool checked = (item.flags & MF_CHECKED) != 0;
    ShowCheckMark(action, checked);
    UINT command = item.command;
    // The handler finds its record by action when it fires, so a command changed from 10 to 20 by
    // ModifyMenu posts 20. It keeps the menu's address, so the record must live as long as the
    // action can fire.
    QObject::connect(action, &QAction::triggered, [menu, action] {
        for (const MenuPopupRecord& popupRecord : menu->popups) {
            for (const MenuItemRecord& record : popupRecord.items) {
                if (record.action == action) {
                    ChooseItem(menu, record.command);
                    return;
                }
            }
        }
    });
    return MenuItemRecord{action, command, item.text, checked, false};
}

}  // namespace

HMENU MakeMenuBar(const MenuTemplate& menuTemplate, HWND window) {
    auto* frame = dynamic_cast<FrameWidget*>(window->widget.data());
    if (frame == nullptr) {
        return nullptr;
    }
    // Allocated before the items are made, because each item's handler captures this address; the
    // popups are read only when a choice comes.
    auto* menu = new MenuRecord{window, frame->menuBar(), {}};
    for (const PopupTemplate& popupTemplate : menuTemplate.popups) {
        QMenu* popup = menu->bar->addMenu(QString::fromUtf8(popupTemplate.text));
        MenuPopupRecord popupRecord{popupTemplate.text, {}};
        for (const MenuItemTemplate& item : popupTemplate.items) {
            popupRecord.items.push_back(MakeItem(popup, item, menu));
        }
        menu->popups.push_back(std::move(popupRecord));
    }
    return menu;
}

void ReleaseMenu(HMENU menu) {
    delete menu;
}

// The pointer leads into the popup's vector, so it holds only while no items or popups are added
// and the menu lives.
MenuItemRecord* FindMenuItem(HMENU menu, UINT command) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (MenuPopupRecord& popup : menu->popups) {
        for (MenuItemRecord& item : popup.items) {
            if (!item.separator && item.command == command) {
                return &item;
            }
        }
    }
    return nullptr;
}

bool OpenMenuBar(HMENU menu) {
    // The bar pointer turns null by itself once Qt has destroyed the bar.
    if (menu == nullptr || menu->bar == nullptr || menu->bar->actions().isEmpty()) {
        return false;
    }
    menu->bar->setActiveAction(menu->bar->actions().first());
    return true;
}

HMENU GetMenu(HWND window) {
    return IsLiveWindow(window) ? window->menu : nullptr;
}

// The check mark is replaced on each call: flags 0x0008 set it, and flags 0 clear it even when
// only the text was to change.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newId, const char* text) {
    MenuItemRecord* item = FindMenuItem(menu, position);
    // Only string items, found by command, are changed.
    if (item == nullptr || (flags & (MF_POPUP | MF_SEPARATOR)) != 0) {
        return FALSE;
    }
    // From here the old id no longer finds this item.
    item->command = newId;
    // A null text keeps the old one, while the id and mark still change.
    if (text != nullptr) {
        item->text = text;
    }
    item->checked = (flags & MF_CHECKED) != 0;
    if (item->action != nullptr) {
        item->action->setText(QString::fromStdString(item->text));
        ShowCheckMark(item->action, item->checked);
    }
    return TRUE;
}
