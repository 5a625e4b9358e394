#pragma once

#include <QComboBox>
#include <QTest>

// Chooses an entry of a list with the arrow keys, as the user does with the list focused.
inline void ChooseByKeys(QComboBox& list, int index) {
    list.setFocus();
    while (list.currentIndex() < index)
        QTest::keyClick(&list, Qt::Key_Down);
    while (list.currentIndex() > index)
        QTest::keyClick(&list, Qt::Key_Up);
}
