// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/list_tips.h"

#include <QHelpEvent>
#include <QListView>
#include <QToolTip>

#include "platform/window/list_box.h"
#include "platform/window/window_record.h"

namespace {

// The filter's name among the list's children, by which a later call finds it.
constexpr const char* kFilterName = "row-tip-filter";

// Watches the list's viewport for the toolkit's tooltip requests.
class RowTipFilter : public QObject {
  public:
    RowTipFilter(HWND listBox, QListView* list, ListRowTip tip)
        : QObject(list), listBox_(listBox), list_(list), tip_(tip) {
        setObjectName(kFilterName);
    }

    void SetTip(ListRowTip tip) { tip_ = tip; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || tip_ == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        // The row under the pointer is the program's row only once Qt has every row.
        HandOverListBoxRows(listBox_);
        const QModelIndex index = list_->indexAt(help->pos());
        const std::string text = index.isValid() ? tip_(index.row()) : std::string();
        if (text.empty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromUtf8(text.c_str()),
                               list_->viewport(), list_->visualRect(index));
        }
        return true;
    }

  private:
    HWND listBox_;
    QListView* list_;
    ListRowTip tip_;
};

}  // namespace

void SetListBoxRowTips(HWND listBox, ListRowTip tip) {
    if (!IsLiveWindow(listBox)) {
        return;
    }
    auto* list = qobject_cast<QListView*>(listBox->widget.data());
    if (list == nullptr) {
        return;
    }
    if (auto* filter = list->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly)) {
        static_cast<RowTipFilter*>(filter)->SetTip(tip);
        return;
    }
    list->viewport()->installEventFilter(new RowTipFilter(listBox, list, tip));
}
