/*
 * Drives the filter dialog through its own controls and checks both the criteria it returns and
 * the items those criteria let through. Most tests set some choices, then run the dialog modally
 * with a queued press of "Set Filter", and feed the result to a matcher over a small item list.
 * Choices stay in the dialog between runs, so one test can press the button several times and look
 * at the controls in between. Other tests cover the tab order, locked presets, clearing, and
 * whether every caption fits its control.
 */
#include "gui/filter/filter_dialog.h"

#include "core/filter/filter_choices.h"
#include "core/filter/filter_match.h"
#include "core/store/item_list.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/spin_edit.h"
#include "tests/support/filter_test_items.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>

namespace {

// Runs the dialog as its callers do and presses "Set Filter" once it shows.
std::optional<FilterCriteria> PressSetFilter(TfrmFilter& dialog) {
    // AskForCriteria blocks until the dialog is closed, so the click must be queued first; the
    // zero timer fires once the dialog's event loop runs. With the dialog as context, the click is
    // dropped if the dialog is destroyed before then.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.btnOK->click(); });
    return dialog.AskForCriteria();
}

// Clicks the button instead of setting an index, so that whatever the dialog does on a user's
// choice happens too, such as Paladin selecting Good. The index must be that of an existing
// button.
void Choose(RadioGroup* group, int index) {
    group->Buttons().at(index)->click();
}

// A caption as it is drawn: "&" marks the mnemonic and is not shown, "&&" shows one "&".
QString CaptionAsDrawn(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The increment steps over the "&" to the character behind it, which is then added:
        // "&Name" gives "Name" and "A && B" gives "A & B". A single "&" at the very end has
        // nothing behind it and is dropped.
        if (text[i] == '&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The rectangle the style draws the button's caption in.
QRect LabelRect(const QAbstractButton* button) {
    // The style works from this option, not from the button alone, so it needs the button's state
    // and font as well as its text and icon.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The part to ask for depends on the kind of button: check boxes and radio buttons lose some
    // width to their indicator, so their text has less room than the whole control.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

} // namespace

// Every test starts from a new dialog and the same seven items, so no choice carries over from one
// test to the next. The expected names below depend on that item set.
class FilterDialogTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each test. The weights 20, 50 and 90 test the limits on heavy
    // weapons, the anti- flags test class and alignment, and the charm alone has HP. With nothing
    // chosen, six of the seven items are shown.
    void init() {
        items = std::make_unique<ItemList>("en_US");
        items->AddAll({
            TestItem("*", "a Long Sword", {{FieldWgt, "20"}}),
            TestItem("*", "a longsword", {{FieldWgt, "50"}}),
            TestItem("*", "a huge axe", {{FieldWgt, "90"}}),
            TestItem("body", "a holy plate", {{FieldProperties, "anti-evil"}}),
            TestItem("body", "a dark plate", {{FieldProperties, "anti-good"}}),
            TestItem("hold", "a mage orb", {{FieldProperties, "anti-warrior"}}),
            TestItem("neck", "a fighter charm", {{FieldProperties, "anti-mage"}, {FieldHP, "5"}}),
        });
        dialog = std::make_unique<TfrmFilter>();
    }

    // Runs after each test, failed ones included.
    void cleanup() {
        dialog.reset();
        items.reset();
    }

    void controlsStartAsTheDialogIsBuilt() {
        QCOMPARE(dialog->objectName(), QString("frmFilter"));
        QCOMPARE(dialog->windowTitle(), QString("Set Filter"));
        QCOMPARE(dialog->size(), QSize(409, 310));
        // An index of -1 means that nothing is chosen, which is different from the first entry at
        // 0.
        QCOMPARE(dialog->grpClass->ItemIndex(), -1);
        QCOMPARE(dialog->grpAlign->ItemIndex(), -1);
        QCOMPARE(dialog->cbWear->count(), 27);
        QCOMPARE(dialog->cbWear->currentIndex(), -1);
        QCOMPARE(dialog->cbWear->itemText(0), QString("* (weapon)"));
        QVERIFY(!dialog->cbWear->isEditable());
        QCOMPARE(dialog->seLevel->value(), 2);
        QCOMPARE(dialog->seHP->minimum(), 5);
        QCOMPARE(dialog->seHP->maximum(), 200);
        QCOMPARE(dialog->seHP->singleStep(), 5);
        QCOMPARE(dialog->seCH->maximum(), 20);
        QVERIFY(dialog->btnOK->isDefault());
        QCOMPARE(dialog->chkOther->text(), QString("Other properties include"));
    }

    void tabOrderFollowsTheRows() {
        QList<QWidget*> expected = {dialog->btnOK, dialog->btnCancel};
        for (QAbstractButton* button : dialog->grpClass->Buttons())
            expected << button;
        for (QAbstractButton* button : dialog->grpAlign->Buttons())
            expected << button;
        expected << dialog->chkWear << dialog->cbWear << dialog->chkLevel << dialog->seLevel
                 << dialog->chkMagic << dialog->cbMagic << dialog->chkInGame << dialog->chkDR
                 << dialog->seDR << dialog->chkHP << dialog->seHP << dialog->chkMP << dialog->seMP
                 << dialog->chkST << dialog->seST << dialog->chkDE << dialog->seDE << dialog->chkCO
                 << dialog->seCO << dialog->chkIN << dialog->seIN << dialog->chkWI << dialog->seWI
                 << dialog->chkLK << dialog->seLK << dialog->chkCH << dialog->seCH
                 << dialog->chkName << dialog->edtName << dialog->chkOther << dialog->edtOther;
        QList<QWidget*> chain;
        // The walk starts at btnOK because it is the first stop expected.
        QWidget* widget = dialog->btnOK;
        // The focus chain is a ring without an end, so the walk stops by count. If a stop were
        // missing, it would come round to btnOK again and the comparison would fail.
        while (chain.size() < expected.size()) {
            // A spin edit holds an inner line edit that is in the chain as well; only the spin
            // edit itself counts as a stop. Widgets that Tab does not reach, such as plain labels,
            // are passed over too.
            const bool insideSpinEdit = qobject_cast<SpinEdit*>(widget->parentWidget());
            if ((widget->focusPolicy() & Qt::TabFocus) && !insideSpinEdit)
                chain << widget;
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(chain, expected);
    }

    // Each group is one stop: Tab lands on its chosen item, or on its first while none is chosen.
    void tabEntersEachGroupAtItsChoice() {
        dialog->show();
        // The key clicks go to the focus widget, and there is none until the window is active.
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Choose(dialog->grpClass, 3);
        // Cancel is the stop just before the class group, so one Tab from here enters the group.
        dialog->btnCancel->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), dialog->grpClass->Buttons().at(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), dialog->grpAlign->Buttons().at(0));
        // Going backwards must also land on the chosen button 3, not on the last button of the
        // group.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), dialog->grpClass->Buttons().at(3));
        // Moving the focus must not choose anything: the alignment group was entered but still has
        // no choice.
        QCOMPARE(dialog->grpClass->ItemIndex(), 3);
        QCOMPARE(dialog->grpAlign->ItemIndex(), -1);
    }

    void nothingChosenShowsAllButHeavyWeapons() {
        dialog->show();
        const std::optional<FilterCriteria> criteria = PressSetFilter(*dialog);
        QVERIFY(criteria);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        // "~" is the keyword for a group without a choice. The level box is not ticked, so
        // MaxLevel is 0 although its spin edit shows 2.
        QCOMPARE(criteria->ClassKeyword, "~");
        QCOMPARE(criteria->AlignKeyword, "~");
        QCOMPARE(criteria->ItemType, "");
        QCOMPARE(criteria->MaxLevel, 0);
        // Of the seven items only the axe of weight 90 is left out; the longsword of weight 50
        // stays.
        QCOMPARE(ShownNames().size(), 6);
        QVERIFY(!ShownNames().contains("a huge axe"));
    }

    void paladinSelectsGoodAndEvilCanFollow() {
        Choose(dialog->grpClass, PaladinChoice);
        QCOMPARE(dialog->grpAlign->ItemIndex(), GoodChoice);
        Choose(dialog->grpAlign, EvilChoice);
        // ShownNames presses "Set Filter", so the check after it proves that the press leaves Evil
        // in place for a Paladin.
        const QStringList shown = ShownNames();
        QCOMPARE(dialog->grpAlign->ItemIndex(), EvilChoice);
        QVERIFY(!shown.contains("a holy plate")); // anti-evil
        QVERIFY(shown.contains("a dark plate"));
        QVERIFY(!shown.contains("a mage orb")); // anti-warrior
    }

    void nephandiIsForcedToEvilAtSetFilter() {
        Choose(dialog->grpClass, NephandiChoice);
        QCOMPARE(dialog->grpAlign->ItemIndex(), EvilChoice);
        // The click on Good is let through at first; it is "Set Filter" that puts Evil back. The
        // alignment must therefore be checked after ShownNames has run.
        Choose(dialog->grpAlign, GoodChoice);
        const QStringList shown = ShownNames();
        QCOMPARE(dialog->grpAlign->ItemIndex(), EvilChoice);
        QVERIFY(!shown.contains("a holy plate"));
        QVERIFY(shown.contains("a dark plate"));
        QVERIFY(!shown.contains("a fighter charm")); // anti-mage
        QVERIFY(!shown.contains("a longsword"));     // 50 is too heavy for a mage
    }

    void cancelGivesNothingAndKeepsTheChoices() {
        // Queued before the blocking call, so the choices are made while the dialog is open, and
        // Cancel ends that call.
        QTimer::singleShot(0, this, [this] {
            Choose(dialog->grpClass, 1);
            dialog->chkHP->setChecked(true);
            dialog->seHP->setValue(25);
            dialog->chkName->setChecked(true);
            dialog->edtName->setText("Orb");
            dialog->btnCancel->click();
        });
        // A cancelled run returns an empty optional, so callers must test the result before using
        // it.
        QVERIFY(!dialog->AskForCriteria());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // The second run looks at the controls before it accepts: Cancel withholds the criteria
        // but does not put the controls back.
        QTimer::singleShot(0, this, [this] {
            QCOMPARE(dialog->grpClass->ItemIndex(), 1);
            QVERIFY(dialog->chkHP->isChecked());
            QCOMPARE(dialog->seHP->value(), 25);
            QCOMPARE(dialog->edtName->text(), QString("Orb"));
            dialog->btnOK->click();
        });
        const std::optional<FilterCriteria> criteria = dialog->AskForCriteria();
        QVERIFY(criteria);
        QCOMPARE(criteria->ClassKeyword, "mage");
        QCOMPARE(criteria->MinHP, 25);
        QCOMPARE(criteria->NameText, "orb");
    }

    void weaponEntryIsPassedAsTheWeaponType() {
        dialog->chkWear->setChecked(true);
        dialog->cbWear->setCurrentIndex(0);
        // The list entry reads "* (weapon)", but the criteria must hold the bare "*" that the item
        // records use.
        QCOMPARE(PressSetFilter(*dialog).value().ItemType, "*");
        // The axe is a weapon too, but its weight still keeps it out.
        QCOMPARE(ShownNames(), QStringList({"a Long Sword", "a longsword"}));
    }

    void checkedListsWithoutEntryTestNothing() {
        // Both boxes are ticked while their lists stand at -1, so there is no value to test for
        // and the same six items remain as with no choice at all.
        dialog->chkWear->setChecked(true);
        dialog->chkMagic->setChecked(true);
        QCOMPARE(ShownNames().size(), 6);
    }

    void nameTextIsLowerCasedWithItsLeadingSpace() {
        dialog->chkName->setChecked(true);
        QTest::keyClicks(dialog->edtName, " SWORD");
        // The leading space must not be trimmed: " sword" is found in "a Long Sword" but not in "a
        // longsword".
        QCOMPARE(PressSetFilter(*dialog).value().NameText, " sword");
        QCOMPARE(ShownNames(), QStringList({"a Long Sword"}));
    }

    void uncheckedValuesAreNoTest() {
        // Setting a value from code leaves its box unticked, and an unticked value must not reach
        // the criteria.
        dialog->seHP->setValue(100);
        dialog->edtName->setText("nothing");
        QCOMPARE(ShownNames().size(), 6);
        dialog->chkHP->setChecked(true);
        // Once the box is ticked, the 100 counts; the only item with HP has 5, so nothing is left.
        QCOMPARE(ShownNames(), QStringList());
    }

    void presetsLockAndStillCount() {
        dialog->PresetAndLockClass(PaladinChoice);
        QCOMPARE(dialog->grpAlign->ItemIndex(), GoodChoice);
        // This must follow the class preset, which has just selected Good and would otherwise
        // replace Evil.
        dialog->PresetAndLockAlign(EvilChoice);
        QVERIFY(dialog->PresetAndLockItemType("body"));
        QVERIFY(!dialog->grpClass->isEnabled());
        QVERIFY(!dialog->grpAlign->isEnabled());
        QVERIFY(!dialog->chkWear->isEnabled() && dialog->chkWear->isChecked());
        QVERIFY(!dialog->cbWear->isEnabled());
        // Disabled controls still feed the criteria. Of the two body items, the holy plate is
        // anti-evil and drops out.
        QCOMPARE(ShownNames(), QStringList({"a dark plate"}));

        // A type that cannot be preset is reported by a false result.
        QVERIFY(!dialog->PresetAndLockItemType("wield"));
        dialog->UnlockPresets();
        QVERIFY(dialog->grpClass->isEnabled() && dialog->grpAlign->isEnabled());
        QVERIFY(dialog->chkWear->isEnabled() && dialog->cbWear->isEnabled());
        // Unlocking only enables the controls again; the preset values stay chosen.
        QCOMPARE(dialog->grpClass->ItemIndex(), PaladinChoice);
    }

    void presetOfTheSameClassKeepsTheAlignChoice() {
        Choose(dialog->grpClass, PaladinChoice);
        Choose(dialog->grpAlign, 3);
        // Paladin is chosen already, so presetting it again must not select Good over the user's
        // own choice.
        dialog->PresetAndLockClass(PaladinChoice);
        QCOMPARE(dialog->grpAlign->ItemIndex(), 3);
    }

    // Each caption is drawn whole in the dialog's font, and each control lies inside its parent.
    // A caption is measured against the rectangle the style draws its text in, as a user sees
    // it; every offender is listed.
    void everyCaptionFitsItsControl() {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QStringList offenders;
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            // Hidden controls are not measured, and the inner parts of a spin edit are left to the
            // check of the spin edit itself.
            if (!control->isVisibleTo(dialog.get()) ||
                qobject_cast<SpinEdit*>(control->parentWidget()))
                continue;
            const QString name = control->objectName() + " " + control->metaObject()->className();
            // A control's geometry is given in its parent's coordinates, so it can be compared
            // with the parent's own rectangle.
            if (!control->parentWidget()->rect().contains(control->geometry()))
                offenders << name + ": outside its parent";
            const auto* button = qobject_cast<QAbstractButton*>(control);
            if (button && !button->text().isEmpty()) {
                const QString caption = CaptionAsDrawn(button->text());
                const int textWidth = button->fontMetrics().horizontalAdvance(caption);
                const int labelWidth = LabelRect(button).width();
                if (textWidth > labelWidth)
                    offenders << QString("\"%1\" (%2): %3 > %4")
                                     .arg(caption, name)
                                     .arg(textWidth)
                                     .arg(labelWidth);
            }
            // The widest value is taken to be the maximum, for example 200 for HP, and it must
            // leave 4 pixels free in the field.
            if (const auto* spin = qobject_cast<SpinEdit*>(control)) {
                const auto* field = spin->findChild<QLineEdit*>();
                const int widest =
                    field->fontMetrics().horizontalAdvance(QString::number(spin->maximum()));
                if (widest + 4 > field->width())
                    offenders
                        << QString("%1: %2 + 4 > %3").arg(name).arg(widest).arg(field->width());
            }
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join("; ")));
    }

    // Choosing a list entry ticks its box; the magic box has its caption.
    void choosingAnEntryTicksItsBox() {
        QCOMPARE(dialog->chkMagic->text(), "Magic");
        // The key takes the list from no entry to its first one as a user would, so it counts as a
        // choice and not as a value set from code.
        QTest::keyClick(dialog->cbWear, Qt::Key_Down);
        QVERIFY(dialog->chkWear->isChecked());
        QTest::keyClick(dialog->cbMagic, Qt::Key_Down);
        QVERIFY(dialog->chkMagic->isChecked());
    }

    // "Clear" resets every criterion but those a pick has locked.
    void clearKeepsOnlyTheLockedPresets() {
        dialog->PresetAndLockClass(4);
        dialog->PresetAndLockItemType("body");
        // The alignment is not locked, so Clear must take it back to -1 even though the locked
        // class stays.
        Choose(dialog->grpAlign, 2);
        dialog->chkDR->setChecked(true);
        dialog->seDR->setValue(10);
        dialog->cbMagic->setCurrentIndex(0);
        dialog->edtName->setText("ring");
        dialog->btnClear->click();
        QCOMPARE(dialog->grpClass->ItemIndex(), 4);
        QVERIFY(dialog->chkWear->isChecked());
        QCOMPARE(dialog->cbWear->currentText(), "body");
        QCOMPARE(dialog->grpAlign->ItemIndex(), -1);
        QVERIFY(!dialog->chkDR->isChecked());
        // Clear resets the value behind the box as well, here from 10 to 1.
        QCOMPARE(dialog->seDR->value(), 1);
        QCOMPARE(dialog->cbMagic->currentIndex(), -1);
        QCOMPARE(dialog->edtName->text(), "");
    }

private:
    // The names of the items that the criteria of "Set Filter" let through, in list order.
    QStringList ShownNames() {
        // Each call runs the dialog again with its present choices, so it also has the effects of
        // "Set Filter" on the controls.
        const std::optional<FilterCriteria> criteria = PressSetFilter(*dialog);
        // This text matches no item, so a cancelled run cannot pass for an empty result.
        if (!criteria)
            return {"(cancelled)"};
        const FilterMatcher matcher(*criteria);
        QStringList names;
        for (const std::string& record : *items)
            if (matcher.Matches(record))
                names << QString::fromStdString(GetField(record, FieldName));
        return names;
    }

    std::unique_ptr<ItemList> items;
    std::unique_ptr<TfrmFilter> dialog;
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(FilterDialogTest)
#include "filter_dialog_test.moc"
