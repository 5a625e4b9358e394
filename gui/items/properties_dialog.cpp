/*
 * Builds a fixed-size modal checklist with two buttons, and works out where it first appears. The
 * list is filled once, from PropertyFlags, and the marks live only in the list's lines, so they
 * outlast closing by either button until they are set again. The place stored beforehand is used
 * in the first show event and ignored after that.
 */
#include "gui/items/properties_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "core/store/property_flags.h"
#include "gui/widgets/window_font.h"

namespace {

// Pixels of the client area: the buttons span 8 to 49 and 56 to 97, leaving 8 free on either side
// of the 105.
constexpr int ClientWidth = 105;
constexpr int ClientHeight = 406;
constexpr int CheckListHeight = 377;
constexpr int CheckLineHeight = 13;
constexpr int ButtonWidth = 41;
constexpr int ButtonHeight = 17;
constexpr int ButtonTop = 384;
constexpr int OkButtonLeft = 8;
constexpr int CancelButtonLeft = 56;

QPushButton* NewButton(const QString& text, int left, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(left, ButtonTop, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

TfrmFlags::TfrmFlags(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      chkFlags(new QListWidget(this)), btnOk(NewButton("OK", OkButtonLeft, this)),
      btnCancel(NewButton("Cancel", CancelButtonLeft, this)) {
    setObjectName("frmFlags");
    setWindowTitle("Properties");
    setModal(true);
    setFont(WindowFont());
    setFixedSize(ClientWidth, ClientHeight);

    chkFlags->setObjectName("chkFlags");
    chkFlags->setGeometry(0, 0, ClientWidth, CheckListHeight);
    chkFlags->setFrameShape(QFrame::NoFrame);
    chkFlags->viewport()->setBackgroundRole(QPalette::Window);
    chkFlags->setUniformItemSizes(true);
    // Lines are appended in table order, so a line's index is its entry's index; SetCheckMark and
    // CheckMark rely on this, and sorting the list would break it.
    for (const PropertyFlag& flag : PropertyFlags) {
        // The captions are plain ASCII.
        auto* line = new QListWidgetItem(
            QString::fromLatin1(flag.caption.data(), qsizetype(flag.caption.size())), chkFlags);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A line without a check state shows no check box, so even an unchecked one needs it set.
        line->setCheckState(Qt::Unchecked);
        line->setSizeHint(QSize(ClientWidth, CheckLineHeight));
    }
    chkFlags->setCurrentRow(0);

    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnOk->setAutoDefault(false);
    btnCancel->setObjectName("btnCancel");
    // Keeps Cancel from becoming the default button when it takes the focus.
    btnCancel->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The native window from the start: its frame's size is known before the first showing,
    // and the end of a Windows session (under Wine at least) saved nothing when it came later.
    create();
}

int TfrmFlags::VerticalMiddleTop(int screenHeight, int outerHeight) {
    return (screenHeight - outerHeight) / 2;
}

void TfrmFlags::SetCheckMark(int index, bool checked) {
    // The index must be in range: item() returns null for any other.
    chkFlags->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TfrmFlags::CheckMark(int index) const {
    return chkFlags->item(index)->checkState() == Qt::Checked;
}

QPoint TfrmFlags::FirstPlace(const QRect& available, const QSize& outer, int left,
                             int stripBottom) {
    // With an area 1040 high from 0, a window 440 high and a strip ending at 350, the middle is
    // 300, the strip moves it to 350, and the limit of 600 leaves it there.
    const int middle = available.top() + VerticalMiddleTop(available.height(), outer.height());
    const int top = std::max(middle, stripBottom);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. The outer max comes
    // last so that a window larger than the area keeps its top left corner visible.
    return {std::max(std::min(left, available.right() + 1 - outer.width()), available.left()),
            std::max(std::min(top, available.bottom() + 1 - outer.height()), available.top())};
}

void TfrmFlags::SetFirstPlace(int left, int stripBottom) {
    firstLeft_ = left;
    stripBottom_ = stripBottom;
}

// Only the first showing places the window: moving a window that a window manager frames
// again on each showing would shift it by its title bar each time.
void TfrmFlags::showEvent(QShowEvent* event) {
    if (!placed_) {
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        if (shown)
            move(FirstPlace(shown->availableGeometry(), frameGeometry().size(), firstLeft_,
                            stripBottom_));
        placed_ = true;
    }
    QDialog::showEvent(event);
    // Otherwise the focus could still be on the button that closed the dialog last time.
    chkFlags->setFocus();
}
