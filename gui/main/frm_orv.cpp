#include "gui/main/frm_orv.h"

#include "gui/main/error_handler.h"
#include "core/store/spare_file.h"
#include "gui/filter/filter_dialog.h"
#include "gui/items/properties_dialog.h"
#include "gui/widgets/string_grid.h"
#include "gui/widgets/window_font.h"
#include "gui/lookup/lookup_service.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "core/store/item_record.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int ButtonWidth = 81;
constexpr int StripHeight = 17;

QFont BoldFont(QFont font) {
    font.setBold(true);
    return font;
}

constexpr int LabelWidth = 153;

// The strip's controls stand at fixed places, so a hidden one leaves its place empty.
QPushButton* StripButton(const char* text, int left, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(BoldFont(button->font()));
    button->setGeometry(left, 0, ButtonWidth, StripHeight);
    return button;
}

} // namespace

TfrmOrv::TfrmOrv(std::string dataFolder, std::string collationLocale, QWidget* parent)
    : QWidget(parent), initialDataFolder_(std::move(dataFolder)),
      collationLocale_(std::move(collationLocale)) {
    CreateControls();
    SetUpOpenDialog();
    ConnectHandlers();
    RunGuarded([this] { FormCreate(); });
    CreateFilterDialog();
    frmFlags = new TfrmFlags(this);
}

TfrmOrv::~TfrmOrv() {
    // An edit still open goes into the list before the list is written.
    RunGuarded([this] { sgOrv->SetEditorMode(false); });
    if (Started())
        RunGuarded([this] { FormDestroy(); });
    sgOrv->OnGetEditText = nullptr;
    sgOrv->OnSetEditText = nullptr;
    sgOrv->OnKeyUp = nullptr;
    sgOrv->OnDblClick = nullptr;
}

void TfrmOrv::CreateControls() {
    setWindowTitle("Orvane Item Database v3.3");
    setFont(WindowFont());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(800, 520),
                                    QGuiApplication::primaryScreen()->availableGeometry()));

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(StripHeight);
    btnImport = StripButton("Read log", 0, Panel1);
    lblFilter = new QLabel(Panel1);
    QFont labelFont = BoldFont(font());
    labelFont.setUnderline(true);
    labelFont.setPixelSize(12);
    lblFilter->setFont(labelFont);
    lblFilter->setAlignment(Qt::AlignCenter);
    lblFilter->setGeometry(ButtonWidth, 0, LabelWidth, StripHeight);
    QPalette labelColours = lblFilter->palette();
    labelColours.setColor(QPalette::WindowText, Qt::black);
    lblFilter->setPalette(labelColours);
    btnFilter = StripButton("Set Filter", ButtonWidth + LabelWidth, Panel1);
    btnShowAll = StripButton("Cancel Filter", 2 * ButtonWidth + LabelWidth, Panel1);
    btnShowAll->hide();
    btnEquip = StripButton("Character", 3 * ButtonWidth + LabelWidth, Panel1);

    sgOrv = new StringGrid(ItemFieldCount, 2, 1, 0, this);
    pnlEquip = new QFrame(this);
    pnlEquip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlEquip->setFont(BoldFont(font()));
    pnlEquip->hide();

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel1);
    window->addWidget(sgOrv, 1);
    window->addWidget(pnlEquip, 1);

    setTabOrder(sgOrv, btnImport);
    setTabOrder(btnImport, btnFilter);
    setTabOrder(btnFilter, btnShowAll);
    setTabOrder(btnShowAll, btnEquip);
    sgOrv->setFocus(); // the control that has the focus when the window first shows

    itemGrid_ = std::make_unique<ItemGridDisplay>(*sgOrv, *lblFilter, *btnShowAll);
}

void TfrmOrv::SetUpOpenDialog() {
    dlgOpen = new QFileDialog(this, "Import text Orv log");
    dlgOpen->setNameFilter("Text files (*.txt)");
    dlgOpen->setDefaultSuffix("txt");
    dlgOpen->setFileMode(QFileDialog::ExistingFiles);
    dlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpen->setSizeGripEnabled(true);
}

void TfrmOrv::ConnectHandlers() {
    connect(btnImport, &QPushButton::clicked, this, Guarded([this] { btnImportClick(); }));
    connect(btnFilter, &QPushButton::clicked, this, Guarded([this] { btnFilterClick(); }));
    connect(btnShowAll, &QPushButton::clicked, this, Guarded([this] { btnShowAllClick(); }));
    connect(btnEquip, &QPushButton::clicked, this, Guarded([this] { btnEquipClick(); }));
    ConnectGridEditing();
}

// Start-up. The lookup service registers before the columns are set up, and the equipment
// grid is set up after them.
void TfrmOrv::FormCreate() {
    // The service holds on to the list, so the list is created first, still empty; it is
    // filled below and never replaced.
    Items = std::make_unique<ItemList>(collationLocale_);
    RegisterLookupService();

    itemGrid_->SetUpColumns();

    DataFolder = initialDataFolder_;
    lock_ = InstanceLock::TryAcquire(DataFolder);
    if (!lock_) {
        lookupService_.reset();
        Items.reset();
        ShowErrorMessage(ErrorMessageText("Orv_db is already running on the data folder " +
                                          DataFolder + "; this copy ends without touching it"));
        return;
    }

    itemFileStatus_ = ReadItemFile(DataFolder + ItemFileName, *Items);

    Profiles = std::make_unique<ProfileList>();
    characterFileStatus_ = ReadCharacterFile(DataFolder + CharacterFileName, *Profiles);
    ShownProfile = 0;

    ShowAllItems();
}

// Exit. A failure to write the item file ends it before the character file is touched.
void TfrmOrv::FormDestroy() {
    if (Items)
        SaveDataFile(ItemFileName, itemFileStatus_,
                     [this](const std::string& path) { WriteItemFile(path, *Items); });
    // No lookup may reach the list once it is gone, not even from a message box's loop.
    lookupService_.reset();
    Items.reset();

    if (Profiles) {
        MoveProfileToFront(*Profiles, ShownProfile);
        SaveDataFile(CharacterFileName, characterFileStatus_,
                     [this](const std::string& path) { WriteCharacterFile(path, *Profiles); });
    }
    Profiles.reset();
}

// A data file that could not be read completely at start-up is kept: the run's list goes
// beside it, and the user is told where.
void TfrmOrv::SaveDataFile(const char* fileName, DataFileStatus readStatus,
                           const std::function<void(const std::string& path)>& write) {
    const std::string path = DataFolder + fileName;
    const std::string savePath = SavePathOf(path, readStatus);
    write(savePath);
    if (savePath != path)
        ShowErrorMessage(ErrorMessageText(path +
                                          " could not be read completely at start-up and "
                                          "was left as it was; this run's list was saved "
                                          "in " +
                                          savePath));
}

void TfrmOrv::CloseOnStopRequest() {
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    close();
}

void TfrmOrv::btnEquipClick() {
    if (!sgOrv->isHidden()) {
        for (QWidget* control :
             {static_cast<QWidget*>(sgOrv), static_cast<QWidget*>(btnImport),
              static_cast<QWidget*>(btnFilter), static_cast<QWidget*>(btnShowAll),
              static_cast<QWidget*>(lblFilter)})
            control->hide();
        pnlEquip->show();
        btnEquip->setText("Equipment");
    } else {
        pnlEquip->hide();
        for (QWidget* control :
             {static_cast<QWidget*>(sgOrv), static_cast<QWidget*>(btnImport),
              static_cast<QWidget*>(btnFilter), static_cast<QWidget*>(btnShowAll),
              static_cast<QWidget*>(lblFilter)})
            control->show();
        btnEquip->setText("Character");
        frmFilter->UnlockPresets();
        sgOrv->setFocus();
    }
}

void TfrmOrv::ShowAllItems() {
    itemGrid_->ShowAllItems(*Items);
    SlotPickPending = false;
}

void TfrmOrv::btnShowAllClick() {
    itemGrid_->btnShowAllClick(*Items);
    SlotPickPending = false;
}

void TfrmOrv::FillGridRow(int row, std::string_view record) {
    itemGrid_->FillGridRow(row, record);
}
