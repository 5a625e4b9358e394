#include "gui/main/frm_orv.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <vector>

#include "core/base/parallel_ranges.h"
#include "core/base/text.h"
#include "core/filter/filter_criteria.h"
#include "core/import/changed_records.h"
#include "core/import/import_logs.h"
#include "core/import/item_file_merge.h"
#include "core/import/text_file_check.h"
#include "core/platform/atomic_file.h"
#include "core/platform/heap_tuning.h"
#include "core/platform/instance_lock.h"
#include "core/store/item_export.h"
#include "core/store/item_file.h"
#include "core/store/item_list.h"
#include "gui/filter/filter_dialog.h"
#include "gui/lookup/lookup_service.h"
#include "gui/main/follow_command.h"
#include "gui/main/help_dialog.h"
#include "gui/main/import_progress_dialog.h"
#include "gui/main/log_open_dialog.h"
#include "gui/main/scheduled_saves.h"
#include "gui/main/stop_request_watcher.h"
#include "gui/main/window_settings.h"
#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/flow_layout.h"
#include "gui/widgets/game_text.h"
#include "gui/widgets/string_grid.h"
#include "gui/widgets/window_font.h"

namespace {

constexpr int ButtonWidth = 81;
constexpr int WideButtonWidth = 100;
constexpr int LabelWidth = 153;
constexpr int UndoButtonWidth = 30;
constexpr int StripHeight = 17;
constexpr QSize WindowSize(800, 520);

const char* const ItemViewCaption = "Character";
const char* const CharacterViewCaption = "Items";

// Asked at start-up in a data folder that cannot be written to, before any work is done that
// the exit could not save: true to work read-only, false to quit.
// A data file that could not be read whole is never written over, so the user learns at once
// that this run's changes will be saved beside it.
void TellIncompleteRead(DataFileStatus status, const std::string& problem) {
    if (status == DataFileStatus::Incomplete)
        ShowErrorMessage(ErrorMessageText(problem + "; what could be read is shown, and the exit "
                                                    "saves this run's list beside the file"));
}

const QString TextFiles = QStringLiteral("Text files (*.txt)");
const QString AllFiles = QStringLiteral("All files (*)");
const QString CsvFiles = QStringLiteral("CSV files (*.csv)");
const QString JsonFiles = QStringLiteral("JSON files (*.json)");

QFileDialog* FileDialog(QWidget* parent, const char* title, QFileDialog::FileMode mode,
                        const QStringList& filters) {
    auto* dialog = new QFileDialog(parent, title, QDir::homePath());
    dialog->setNameFilters(filters);
    dialog->setFileMode(mode);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

// The key clicks the button while it shows, which its tooltip tells. The key belongs to the
// window, not to the button, whose caption changes would take it.
void AddShortcut(QWidget& window, QPushButton& button, const QKeySequence& keys,
                 const QString& command) {
    auto* action = new QAction(command, &window);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, &button, [&button] {
        if (button.isVisible() && button.isEnabled())
            button.click();
    });
    window.addAction(action);
    button.setToolTip(command + " (" + keys.toString(QKeySequence::NativeText) + ")");
}

std::string LocalPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

// At most ten lines, then how many more there are.
std::string LinesTold(const std::vector<std::string>& lines) {
    constexpr size_t Told = 10;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < Told; ++i)
        text += lines[i] + "\n";
    if (lines.size() > Told)
        text += "and " + std::to_string(lines.size() - Told) + " more lines\n";
    return text;
}

bool ChooseToWorkReadOnly(const std::string& folder, const std::string& reason) {
    if (StopWasRequested())
        return false;
    QMessageBox box(
        QMessageBox::Warning, ApplicationTitle,
        ErrorMessageText("The data folder " + folder + " cannot be written to: " + reason));
    box.setInformativeText("Working read-only, items and characters can be browsed and changed, "
                           "but nothing is saved.");
    QPushButton* readOnly = box.addButton("Work read-only", QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton("Quit", QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == readOnly;
}

} // namespace

TfrmOrv::TfrmOrv(std::string dataFolder, std::string collationLocale, QWidget* parent)
    : QWidget(parent), Items(std::make_unique<ItemList>(collationLocale)),
      initialDataFolder_(std::move(dataFolder)) {
    CreateControls();
    dlgOpen = new LogOpenDialog(this);
    CreateFileDialogs();
    ConnectHandlers();
    RunGuarded([this] { FormCreate(); });
    frmFilter = new TfrmFilter(this);
    itemView->CreatePropertiesDialog();
    ConnectViews();
    if (Started())
        RestoreSettings();
}

TfrmOrv::~TfrmOrv() {
    if (!Started())
        return;
    // An edit or a rename still open goes into its list before the list is written.
    RunGuarded([this] { itemView->sgOrv->SetEditorMode(false); });
    RunGuarded([this] { characterView->CommitPendingRename(); });
    RunGuarded([this] { FormDestroy(); });
}

void TfrmOrv::CreateControls() {
    setWindowTitle("Orvane Item Database v3.3");
    setFont(WindowFont());
    // Within the screen's work area at any scale.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    WindowSize.boundedTo(screen.size()), screen));

    Panel1 = new QWidget(this);
    itemView = std::make_unique<ItemView>(*Items, *Panel1, *this);
    btnEquip = new QPushButton(ItemViewCaption, Panel1);
    QFont bold = btnEquip->font();
    bold.setBold(true);
    btnEquip->setFont(bold);
    CreateUndoActions();
    CreateStrip();

    pnlEquip = new QFrame(this);
    pnlEquip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlEquip->setFont(bold);
    pnlEquip->hide();
    characterView = std::make_unique<CharacterView>(*Items, *pnlEquip);
    itemView->UndoStack = undoStack;
    characterView->UndoStack = undoStack;

    lblStatus = new QLabel(this);
    lblStatus->hide();
    scheduledSaves = std::make_unique<ScheduledSaves>([this] { SaveWhileRunning(); });
    followCommand = std::make_unique<FollowCommand>(
        *Items, itemView->FollowRows(), *lblStatus, [this] { scheduledSaves->SaveUnsaved(); },
        [this] { return !QApplication::activeModalWidget() && !itemView->sgOrv->EditorMode(); });

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel1);
    window->addWidget(itemView->lblPick);
    window->addWidget(itemView->sgOrv, 1);
    window->addWidget(pnlEquip, 1);
    window->addWidget(lblStatus);

    setTabOrder(itemView->sgOrv, itemView->btnImport);
    setTabOrder(itemView->btnImport, itemView->btnFollow);
    setTabOrder(itemView->btnFollow, itemView->btnMerge);
    setTabOrder(itemView->btnMerge, itemView->btnExport);
    setTabOrder(itemView->btnExport, itemView->btnFilter);
    setTabOrder(itemView->btnFilter, itemView->btnShowAll);
    setTabOrder(itemView->btnShowAll, btnEquip);
    setTabOrder(btnEquip, btnUndo);
    setTabOrder(btnUndo, btnRedo);
    setTabOrder(btnRedo, itemView->edtSearch);
    itemView->sgOrv->setFocus(); // the control that has the focus when the window first shows
    CreateShortcuts();
}

// The strip's controls flow in rows as wide as the window: a narrow window wraps them onto
// more rows, so that every one stays on the screen. A hidden control keeps its place, so the
// others stay where they are while the view changes; controls added later go at the end.
void TfrmOrv::CreateStrip() {
    auto* strip = new FlowLayout(Panel1);
    const std::pair<QWidget*, int> controls[] = {
        {itemView->btnImport, ButtonWidth},
        {itemView->btnFollow, ButtonWidth},
        {itemView->btnMerge, WideButtonWidth},
        {itemView->btnExport, ButtonWidth},
        {itemView->lblFilter, LabelWidth},
        {itemView->btnFilter, ButtonWidth},
        {itemView->btnShowAll, ButtonWidth},
        {btnEquip, ButtonWidth},
        {btnUndo, UndoButtonWidth},
        {btnRedo, UndoButtonWidth},
        {itemView->edtSearch, LabelWidth},
    };
    for (const auto& [control, width] : controls) {
        control->setFixedSize(width, StripHeight);
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
        strip->addWidget(control);
    }
}

// The standard keys where the platform has one.
void TfrmOrv::CreateShortcuts() {
    AddShortcut(*this, *itemView->btnImport, QKeySequence::Open, "Read log");
    AddShortcut(*this, *itemView->btnFollow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                "Follow log, or stop following");
    AddShortcut(*this, *itemView->btnMerge, QKeySequence(Qt::CTRL | Qt::Key_M), "Merge item file");
    AddShortcut(*this, *itemView->btnExport, QKeySequence(Qt::CTRL | Qt::Key_E), "Export");
    AddShortcut(*this, *itemView->btnFilter, QKeySequence(Qt::CTRL | Qt::Key_L), "Set Filter");
    AddShortcut(*this, *itemView->btnShowAll, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
                "Cancel Filter");
    AddShortcut(*this, *btnEquip, QKeySequence(Qt::CTRL | Qt::Key_Tab), "The other view");

    auto* quit = new QAction("Quit", this);
    quit->setShortcuts(QKeySequence::Quit);
    if (quit->shortcuts().isEmpty()) // a platform with no standard key for it
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    auto* help = new QAction("Help", this);
    help->setShortcuts(QKeySequence::HelpContents);
    connect(help, &QAction::triggered, this, Guarded([this] { ShowHelp(); }));
    addActions({quit, help});
}

// The window's shortcuts reach it wherever its focus is, but an open editor takes Ctrl+Z and
// its kin for its own text.
void TfrmOrv::CreateUndoActions() {
    undoStack = new QUndoStack(this);
    actUndo = new QAction("Undo", this);
    actUndo->setShortcuts(QKeySequence::Undo);
    actRedo = new QAction("Redo", this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(keys))
            redoKeys << keys;
    actRedo->setShortcuts(redoKeys);
    actFind = new QAction("Find", this);
    actFind->setShortcuts(QKeySequence::Find);
    addActions({actUndo, actRedo, actFind});

    const auto tellStep = [](QAction* action, const QString& verb, const QString& step) {
        action->setEnabled(!step.isEmpty());
        action->setToolTip(
            step.isEmpty()
                ? QString("Nothing to %1").arg(verb.toLower())
                : QString("%1 the %2 (%3)")
                      .arg(verb, step, action->shortcut().toString(QKeySequence::NativeText)));
    };
    connect(undoStack, &QUndoStack::undoTextChanged, actUndo,
            [=, this](const QString& step) { tellStep(actUndo, "Undo", step); });
    connect(undoStack, &QUndoStack::redoTextChanged, actRedo,
            [=, this](const QString& step) { tellStep(actRedo, "Redo", step); });
    tellStep(actUndo, "Undo", {});
    tellStep(actRedo, "Redo", {});
    connect(actUndo, &QAction::triggered, undoStack, Guarded([this] { undoStack->undo(); }));
    connect(actRedo, &QAction::triggered, undoStack, Guarded([this] { undoStack->redo(); }));
    connect(actFind, &QAction::triggered, this, Guarded([this] {
                if (!itemView->IsShown())
                    btnEquipClick();
                itemView->edtSearch->setFocus(Qt::ShortcutFocusReason);
                itemView->edtSearch->selectAll();
            }));

    actUndo->setIcon(QIcon::fromTheme("edit-undo", style()->standardIcon(QStyle::SP_ArrowBack)));
    actRedo->setIcon(QIcon::fromTheme("edit-redo", style()->standardIcon(QStyle::SP_ArrowForward)));
    btnUndo = new QToolButton(Panel1);
    btnUndo->setDefaultAction(actUndo);
    btnRedo = new QToolButton(Panel1);
    btnRedo->setDefaultAction(actRedo);
}

void TfrmOrv::CreateFileDialogs() {
    dlgFollow = FileDialog(this, "Follow log", QFileDialog::ExistingFile, {TextFiles, AllFiles});
    dlgMerge =
        FileDialog(this, "Merge item file", QFileDialog::ExistingFiles, {TextFiles, AllFiles});
    dlgExport = FileDialog(this, "Export", QFileDialog::AnyFile, {CsvFiles, JsonFiles});
    dlgExport->setAcceptMode(QFileDialog::AcceptSave);
    dlgExport->setDefaultSuffix("csv");
    connect(dlgExport, &QFileDialog::filterSelected, dlgExport, [this](const QString& filter) {
        dlgExport->setDefaultSuffix(filter == JsonFiles ? "json" : "csv");
    });
}

void TfrmOrv::ConnectHandlers() {
    connect(itemView->btnImport, &QPushButton::clicked, this,
            Guarded([this] { btnImportClick(); }));
    connect(itemView->btnFollow, &QPushButton::clicked, this,
            Guarded([this] { btnFollowClick(); }));
    connect(itemView->btnMerge, &QPushButton::clicked, this, Guarded([this] { btnMergeClick(); }));
    connect(itemView->btnExport, &QPushButton::clicked, this,
            Guarded([this] { btnExportClick(); }));
    connect(followCommand.get(), &FollowCommand::followingChanged, this, [this](bool following) {
        itemView->btnFollow->setText(following ? "Stop following" : "Follow log…");
    });
    connect(followCommand.get(), &FollowCommand::recordsTaken, this, [this] {
        undoStack->clear();
        itemView->ShowFollowedRecords();
        itemView->RecountShownRecords();
        ItemListChanged(SaveWhen::Scheduled);
    });
    connect(itemView->btnFilter, &QPushButton::clicked, this,
            Guarded([this] { btnFilterClick(); }));
    connect(btnEquip, &QPushButton::clicked, this, Guarded([this] { btnEquipClick(); }));
}

// A size or place saved on another screen is brought onto this one.
void TfrmOrv::RestoreSettings() {
    settings_ = std::make_unique<WindowSettings>();
    if (const QByteArray geometry = settings_->Geometry(); !geometry.isEmpty())
        restoreGeometry(geometry);
    settings_->RestoreColumnWidths(*itemView->sgOrv);
    if (const auto order = settings_->LastRowOrder(*itemView->sgOrv))
        itemView->OrderRowsBy(order->column, order->descending);
    lastFolder_ = settings_->LastFolder();
    if (settings_->CharacterViewShown())
        btnEquipClick();
}

void TfrmOrv::SaveSettings() {
    if (!settings_)
        return;
    settings_->SetGeometry(saveGeometry());
    settings_->SaveGrid(*itemView->sgOrv);
    settings_->SetCharacterViewShown(!itemView->IsShown());
    settings_->SetLastFolder(lastFolder_);
}

void TfrmOrv::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QWidget::closeEvent(event);
}

bool TfrmOrv::RunFileDialog(QFileDialog& dialog) {
    if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    lastFolder_ = QFileInfo(dialog.selectedFiles().first()).absolutePath();
    return true;
}

void TfrmOrv::ShowHelp() {
    HelpDialog(this).exec();
}

// A pick for a slot runs its filter in the item view, where the next opening of a cell editor
// takes the row's item into the slot; the window shows the item view meanwhile.
void TfrmOrv::ConnectViews() {
    characterView->frmFilter = frmFilter;
    characterView->OnSlotPickFiltered = [this](const FilterCriteria& criteria) {
        itemView->ApplyFilter(criteria);
        const StringGrid& equipment = *characterView->sgEquip;
        itemView->StartSlotPick(equipment.Cells(0, equipment.Row()));
        btnEquipClick();
    };
    itemView->OnSlotPicked = [this](const std::string& itemName) {
        characterView->PutItemInCurrentSlot(itemName);
        btnEquipClick();
    };
    itemView->OnItemsChanged = [this] { ItemListChanged(SaveWhen::Scheduled); };
    characterView->OnProfilesChanged = [this] { scheduledSaves->SaveNow(); };
}

// Start-up. The lookup service registers before the columns are set up, and the equipment
// grid is set up after them.
void TfrmOrv::FormCreate() {
    RegisterLookupService();

    itemView->SetUpColumns();
    characterView->SetUpEquipGrid();

    DataFolder = initialDataFolder_;
    lock_ = InstanceLock::TryAcquire(DataFolder);
    if (!lock_) {
        lookupService_.reset();
        Items.reset();
        const InstanceLock::Holder holder = InstanceLock::HolderOf(DataFolder);
        ShowErrorMessage(
            ErrorMessageText(holder.program == "orv-cli"
                                 ? "orv-cli (process " + holder.process +
                                       ") is writing into the data folder " + DataFolder +
                                       "; this copy ends without touching it, start it again when "
                                       "orv-cli has finished"
                                 : holder.Described() + " is already running on the data folder " +
                                       DataFolder + "; this copy ends without touching it"));
        return;
    }
    if (const std::string reason = lock_->NotWritableReason(); !reason.empty()) {
        if (!ChooseToWorkReadOnly(DataFolder, reason)) {
            lock_.reset();
            lookupService_.reset();
            Items.reset();
            return;
        }
        readOnly_ = true;
    }
    if (!readOnly_) {
        RemoveLeftTemporaryFiles(DataFolder + ItemFileName);
        RemoveLeftTemporaryFiles(DataFolder + CharacterFileName);
    }
    if (!lookupRegistration_.registered)
        ShowErrorMessage(
            ErrorMessageText("The item lookup service is off. " + lookupRegistration_.message));

    // On one thread: it is quick enough, and threads would keep memory of their own.
    std::string problem;
    const DataFileStatus itemFileStatus = ReadItemFile(DataFolder + ItemFileName, *Items, &problem);
    TellIncompleteRead(itemFileStatus, problem);
    savedItemChanges_ = Items->Changes();

    Profiles = std::make_unique<ProfileList>();
    const DataFileStatus characterFileStatus =
        ReadCharacterFile(DataFolder + CharacterFileName, *Profiles, &problem);
    TellIncompleteRead(characterFileStatus, problem);
    if (!readOnly_) {
        itemFile_.emplace(DataFolder + ItemFileName, itemFileStatus, *lock_);
        characterFile_.emplace(DataFolder + CharacterFileName, characterFileStatus, *lock_);
    }
    characterView->ShowProfiles(*Profiles);
    savedProfiles_ = ProfilesAsSaved();

    itemView->ShowAllItems();
}

// Start-up step 1: lookups are served from Items, which the later steps fill. A failed
// registration (no session bus, the name taken) leaves this run without the service; it is
// told once this copy is known to hold its data folder.
void TfrmOrv::RegisterLookupService() {
    lookupService_ = std::make_unique<LookupService>();
    lookupRegistration_ = lookupService_->Register(*Items);
}

// Exit. A failure to write the item file ends it before the character file is touched; a
// read-only run writes neither.
void TfrmOrv::FormDestroy() {
    // The exit writes what the follow took.
    followCommand.reset();
    if (Items)
        SaveDataFile(itemFile_, SaveMoment::AtExit,
                     [this](const std::string& path) { WriteItemFile(path, *Items); });
    // No lookup may reach the list once it is gone, not even from a message box's loop.
    lookupService_.reset();
    Items.reset();

    if (Profiles)
        SaveDataFile(characterFile_, SaveMoment::AtExit,
                     [profiles = ProfilesAsSaved()](const std::string& path) {
                         WriteCharacterFile(path, profiles);
                     });
    Profiles.reset();
}

void TfrmOrv::ItemListChanged(SaveWhen when) {
    // A hidden character view computes its totals when it is shown.
    if (!itemView->IsShown())
        characterView->RecalculateStats();
    if (when == SaveWhen::Now)
        scheduledSaves->SaveNow();
    else
        scheduledSaves->Changed();
}

void TfrmOrv::SaveWhileRunning() {
    if (const uint64_t changes = Items->Changes(); changes != savedItemChanges_) {
        SaveDataFile(itemFile_, SaveMoment::WhileRunning,
                     [this](const std::string& path) { WriteItemFile(path, *Items); });
        savedItemChanges_ = changes;
    }
    if (ProfileList profiles = ProfilesAsSaved(); profiles != savedProfiles_) {
        SaveDataFile(characterFile_, SaveMoment::WhileRunning,
                     [&profiles](const std::string& path) { WriteCharacterFile(path, profiles); });
        savedProfiles_ = std::move(profiles);
    }
}

ProfileList TfrmOrv::ProfilesAsSaved() const {
    ProfileList profiles = *Profiles;
    MoveProfileToFront(profiles, characterView->CurrentProfile);
    return profiles;
}

// A read-only run writes nothing. A data file that could not be read completely at start-up is
// kept: the exit writes the run's list beside it and tells the user where, and no save while
// the window runs touches it. Once the folder's lock file has gone, another program may have
// written the files: from then on they are saved beside, and the user is told so once.
void TfrmOrv::SaveDataFile(std::optional<SaveTarget>& target, SaveMoment moment,
                           const std::function<void(const std::string& path)>& write) {
    if (!target || (target->KeepsIncompleteFile() && moment == SaveMoment::WhileRunning))
        return;
    write(target->Path());
    if (target->TakeMovedBeside())
        ShowErrorMessage(ErrorMessageText(target->BesideMessage()));
}

void TfrmOrv::CloseOnStopRequest() {
    CloseModalDialogs();
    close();
}

void TfrmOrv::btnEquipClick() {
    if (itemView->IsShown()) {
        itemView->SetShown(false);
        characterView->RecalculateStats();
        pnlEquip->show();
        btnEquip->setText(CharacterViewCaption);
        characterView->sgEquip->setFocus();
    } else {
        pnlEquip->hide();
        itemView->SetShown(true);
        btnEquip->setText(ItemViewCaption);
        frmFilter->UnlockPresets();
        itemView->sgOrv->setFocus();
    }
}

void TfrmOrv::btnImportClick() {
    if (!lastFolder_.isEmpty())
        dlgOpen->setDirectory(lastFolder_);
    const QStringList files = dlgOpen->ChooseLogs();
    if (!files.isEmpty())
        lastFolder_ = dlgOpen->directory().absolutePath();
    if (!files.isEmpty())
        ImportLogFiles(files);
    else
        itemView->sgOrv->setFocus();
}

// The grid shows each changed record once, as the list holds it now, in list order. An error
// ends the whole import with the normal cursor and the focus back on the grid; the grid, the
// label and "Cancel Filter" then stay as they were, and what was committed before the error
// stays in the list. Cancel in the progress dialog is no error: the import ends as after the
// last log, showing the records changed until then.
void TfrmOrv::ImportLogFiles(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(LocalPath(file));
    for (const std::string& path : paths)
        RequireTextFile(path);
    // What was taken is saved, an error's end included.
    const auto afterImport = [this] {
        itemView->sgOrv->setFocus();
        undoStack->clear();
        ItemListChanged(SaveWhen::Now);
    };
    try {
        const BusyCursor busy;
        const FollowCommand::Paused followWaits(*followCommand);
        const ScheduledSaves::Paused savesWait(*scheduledSaves);
        // The records the logs add take about as much memory as their text, at the most.
        const HeapReservation heap(TotalLogSize(paths));
        ImportProgressDialog progress(this);
        ChangedRecords changed;
        const int updates =
            ImportLogs(paths, *Items, changed,
                       [&progress](const ImportProgress& read) { return progress.Report(read); });
        const std::vector<std::string_view> records = changed.InListOrder(*Items, AllCores());
        ShowRecordRows(itemView->GridRows(), records, AllCores());
        itemView->ShowUpdateCount(updates, static_cast<int>(records.size()));
        if (const std::string at = progress.CancelledAt(); !at.empty()) {
            lblStatus->setText(QString::fromStdString("Cancelled after " + at + ": " +
                                                      Counted(updates, "update")));
            lblStatus->show();
        }
        itemView->ShowCancelFilter();
    } catch (...) {
        afterImport();
        throw;
    }
    afterImport();
}

void TfrmOrv::btnFollowClick() {
    if (followCommand->Following()) {
        followCommand->Stop();
    } else if (RunFileDialog(*dlgFollow)) {
        FollowLog(LocalPath(dlgFollow->selectedFiles().first()));
    }
    itemView->sgOrv->setFocus();
}

void TfrmOrv::FollowLog(const std::string& path) {
    followCommand->Start(path);
}

void TfrmOrv::btnMergeClick() {
    if (RunFileDialog(*dlgMerge))
        MergeItemFileList(dlgMerge->selectedFiles());
    itemView->sgOrv->setFocus();
}

void TfrmOrv::MergeItemFileList(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(LocalPath(file));
    const BusyCursor busy;
    const ItemFileMergeResult merged = MergeItemFiles(paths, *Items, itemView->GridRows());
    itemView->ShowCount(merged.added + merged.improved, UpdatesText);
    itemView->ShowCancelFilter();
    itemView->MarkMergedRows(merged.addedItems);
    lblStatus->setText(QString("Merged: %1 added (in italics), %2 improved, %3 left")
                           .arg(merged.added)
                           .arg(merged.improved)
                           .arg(merged.left));
    lblStatus->show();
    undoStack->clear();
    ItemListChanged(SaveWhen::Now);
    if (!merged.malformedLines.empty())
        ShowErrorMessage(ErrorMessageText(LinesTold(merged.malformedLines) +
                                          "These lines are no item records and were skipped"));
}

// A name ending in ".json" or ".csv" decides the format; any other, the file type chosen.
void TfrmOrv::btnExportClick() {
    if (RunFileDialog(*dlgExport)) {
        const QString file = dlgExport->selectedFiles().first();
        const QString suffix = QFileInfo(file).suffix().toLower();
        const bool asJson =
            suffix == "json" || (suffix != "csv" && dlgExport->selectedNameFilter() == JsonFiles);
        ExportShownRows(LocalPath(file), asJson);
    }
    itemView->sgOrv->setFocus();
}

void TfrmOrv::ExportShownRows(const std::string& path, bool asJson) {
    const std::vector<std::string_view> records = itemView->ShownRecords();
    WriteFileAtomically(path, asJson ? ItemsAsJson(records) : ItemsAsCsv(records));
    lblStatus->setText(
        QString("Exported %1 to %2")
            .arg(QString::fromStdString(Counted(static_cast<int64_t>(records.size()), "item")))
            .arg(QFileInfo(QFile::decodeName(path.c_str())).fileName()));
    lblStatus->show();
}

// The grid takes the focus whatever the dialog's result; the filter run leaves it there.
void TfrmOrv::btnFilterClick() {
    const std::optional<FilterCriteria> criteria = frmFilter->AskForCriteria();
    itemView->sgOrv->setFocus();
    if (criteria)
        itemView->ApplyFilter(*criteria);
}
