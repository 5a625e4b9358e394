#pragma once

#include <memory>

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/character/profile_list.h"
#include "core/store/item_list.h"
#include "gui/character/character_view.h"
#include "tests/support/choose_by_keys.h"

// The character view alone over lists of its own, as start-up leaves it: the panel in a window
// of the main window's size, the equipment grid set up and profile 0 shown. Items added before
// Start count in the first totals.
struct CharacterViewHost {
    ItemList items{"en_US"};
    ProfileList profiles;
    QWidget window;
    QFrame* panel = new QFrame(&window);
    std::unique_ptr<CharacterView> view;

    explicit CharacterViewHost(ProfileList records = {DefaultProfileRecord})
        : profiles(std::move(records)) {
        window.resize(800, 520);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 17, 0, 0);
        layout->addWidget(panel);
        view = std::make_unique<CharacterView>(items, *panel);
        view->SetUpEquipGrid();
    }

    void Start() { view->ShowProfiles(profiles); }

    // Shown and active, with the focus in the equipment grid.
    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->sgEquip->setFocus();
        QTRY_VERIFY(view->sgEquip->hasFocus());
    }
};
