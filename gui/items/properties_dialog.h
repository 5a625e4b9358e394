#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The properties dialog: one check mark per entry of PropertyFlags, with "OK" and "Cancel".
// Created once and kept hidden between uses; the caller sets all marks and the first place,
// runs exec() (QDialog::Accepted for OK, QDialog::Rejected for Cancel) and reads the marks.
class TfrmFlags : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFlags(QWidget* parent = nullptr);

    // Mark `index` stands for entry `index` of PropertyFlags (0 to PropertyFlagCount - 1).
    void SetCheckMark(int index, bool checked);
    bool CheckMark(int index) const;

    // Where the first showing puts the window: its outer left edge at `left`, its top below
    // `stripBottom`, the bottom of the main window's strip. Later showings leave it where it
    // was left.
    void SetFirstPlace(int left, int stripBottom);

    // The top edge that centres a window of `outerHeight` on a screen of `screenHeight`.
    static int VerticalMiddleTop(int screenHeight, int outerHeight);
    // The outer top left corner of a window of `outer` size on a screen's `available` area: at
    // `left` and in the vertical middle, but no higher than `stripBottom`, then moved onto the
    // area as far as it fits, its title bar always on it.
    static QPoint FirstPlace(const QRect& available, const QSize& outer, int left, int stripBottom);

    QListWidget* const chkFlags;
    QPushButton* const btnOk;
    QPushButton* const btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int firstLeft_ = 0;
    int stripBottom_ = 0;
    bool placed_ = false;
};
