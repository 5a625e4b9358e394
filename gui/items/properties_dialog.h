#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The properties dialog: one check mark per entry of PropertyFlags, with "OK" and "Cancel".
// Created once and kept hidden between uses; the caller sets all marks and the left edge,
// runs exec() (QDialog::Accepted for OK, QDialog::Rejected for Cancel) and reads the marks.
class TfrmFlags : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFlags(QWidget* parent = nullptr);

    // Mark `index` stands for entry `index` of PropertyFlags (0 to PropertyFlagCount - 1).
    void SetCheckMark(int index, bool checked);
    bool CheckMark(int index) const;

    // Moves the window's outer left edge to `left`; its top stays where creation put it.
    void SetLeft(int left);

    // The top edge that centres a window of `outerHeight` on a screen of `screenHeight`.
    static int VerticalMiddleTop(int screenHeight, int outerHeight);

    QListWidget* const chkFlags;
    QPushButton* const btnOk;
    QPushButton* const btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
};
