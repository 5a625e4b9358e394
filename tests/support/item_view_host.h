#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "core/store/item_list.h"
#include "gui/items/item_view.h"

// The item view alone over a list of its own, as start-up leaves it before the first fill: the
// strip above the grid in a window of the main window's size, the columns set up and the
// properties dialog created.
struct ItemViewHost {
    ItemList items{"en_US"};
    QWidget window;
    QWidget* strip = new QWidget(&window);
    std::unique_ptr<ItemView> view;

    ItemViewHost() {
        window.resize(800, 520);
        strip->setFixedHeight(17);
        view = std::make_unique<ItemView>(items, *strip, window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(strip);
        layout->addWidget(view->sgOrv, 1);
        view->SetUpColumns();
        view->CreatePropertiesDialog();
    }
};
