/*
 * Shows the player's mailbox as tabs over one scrolling list, with ticks for bulk actions and a
 * star for saving. A tab press empties the list and InitTab refills it: reports come from the
 * panel's own list, mails from the manager by interval. Reload adds batches at the margins until
 * the list is full, then recycles rows and slides the interval. The ticks live in the rows and
 * selectionCounter follows them, so code that rebuilds or removes rows has to end with
 * RecountSelection. Star changes gather in savedMails and reach the manager when the tab changes
 * or the panel is destroyed.
 */
#include "view/screens/mail/mail_panel_controller.h"

#include "base/dates.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/MailPanel.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/registry/colors.h"
#include "view/screens/mail/mail_panel_model.h"
#include "view/screens/mail/mail_texts.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MailPanel;

constexpr const char* ACTION_TEXT = "ActionText";
constexpr const char* PLAYER_NAME_TEXT = "PlayerNameText";
constexpr const char* STATUS_TEXT = "StatusText";
constexpr const char* TIME_DATA = "TimeData";
constexpr const char* STAR = "Icon";
constexpr const char* CHECK_MARK = "CheckMarkr";
constexpr const char* UNCHECKED_BOX = "UncheckedBox";
constexpr const char* NUMBER = "NotificationNumber";

// Both arrays are indexed by the numeric value of MailTabs, so their order must follow the enum. A
// new tab needs an entry in each, or at() throws.
constexpr std::array TAB_NAMES = {"InboxTab", "OutboxTab", "ReportsTab", "SavedTab"};
constexpr std::array EMPTY_TEXTS = {"MAIL_EMPTY_INBOX", "MAIL_EMPTY_SENT", "MAIL_EMPTY_REPORTS", "MAIL_EMPTY_SAVED"};

bool IsRead(const MailResponseData& mail) {
    return mail.IsRead();
}

}  // namespace

MailPanelController::MailPanelController() : userId(Game().user->serverUserId()) {
    mailUnreadText = Fonts::PaxDesc_bold_mail_row;
    mailReadText = Fonts::PaxDesc_bold_mail_read_row;
}

void MailPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    model = GetModel<MailPanelModel>();
    // The model answers a deletion one id at a time through these two events, and the rows leave
    // the list only then, not when the player confirms.
    model->onReportDeleted.Add(this, &MailPanelController::OnReportsDeleted);
    model->onMailDeleted.Add(this, &MailPanelController::OnMailDeleted);
    scrollView = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    bottomBarContainer = Find(Layout::PATH_BOTTOM_BAR_CONTAINER);
}

void MailPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    MailingManager& mail = *Game().mail;
    mail.RequestUnreadMail();
    // The manager itself asks again for the inbox on every mail notification.
    mail.onReportAdded.Add(this, &MailPanelController::AddNewReportToList);
    mail.onUnreadMailsDownloaded.Add(this, &MailPanelController::OnUnreadMailsDownloaded);
    mail.onSavedMailsUpdated.Add(this, &MailPanelController::InitTab);

    SetTitle(LM::_("AllianceMembersList_ButtonMail"));
    tabsParent = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    // The buttons are stored in tab order, so a tab's value is also its index in buttonTabsArray.
    // The same value travels on the button, which is how OnMainTabPress learns which tab was
    // pressed.
    for (int tab = 0; tab < static_cast<int>(MailTabs::Count); ++tab) {
        const auto button = tabsParent->GetChild<ButtonComponent>(TAB_NAMES.at(static_cast<size_t>(tab)));
        button->SetCustomParameter(PARAMETER_NAME_INT_1, tab);
        buttonTabsArray.push_back(button);
    }
    tabsParent->SubscribeOnSelectionChangedEvent(this, &MailPanelController::OnMainTabPress);

    buttonSelectAll = Find<ButtonComponent>(Layout::PATH_BUTTON_SELECT_ALL);
    buttonSelectAll->SubscribeOnPressEvent(this, &MailPanelController::OnSelectAll);
    Find<ButtonComponent>(Layout::PATH_BUTTON_MARK_AS_READ)
        ->SubscribeOnPressEvent(this, &MailPanelController::OnMarkAsRead);
    Find<ButtonComponent>(Layout::PATH_BUTTON_DELETE)->SubscribeOnPressEvent(this, &MailPanelController::OnDelete);

    // From here on the panel keeps this list up to date itself: AddNewReportToList puts new
    // reports in front and OnReportsDeleted erases them. It has to be filled before a tab is
    // selected, because InitTab draws the reports from it.
    reports = mail.reportsData.Values();

    const engine::RectTransform& list = scrollView->GetRect();
    // Both offsets are measured before the first HideBottomBar, which writes scrollviewNoBar back
    // into the list. The second one raises the lower edge by the bar's height: with an offset of
    // 10 and a bar of 120, the list starts at 130 while the bar is shown.
    scrollviewNoBar = list.OffsetMin();
    scrollviewWithBar = scrollviewNoBar + engine::Vec2(0, Find(Layout::PATH_BOTTOM_BAR)->GetRect().Size().y);
    HideBottomBar();
    scrollView->onReachedMargin.Add(
        this, [this](ScrollListComponent::ScrollDirection direction) { Reload(static_cast<int>(direction)); });

    const ControllerParameters& bag = *Parameters();
    // Without the parameter the panel opens on the reports. A given value must be the index of an
    // existing tab, since at() throws on any other.
    mailTabSelection = bag.HasInteger(MAIL_TAB_SELECTION) ? static_cast<MailTabs>(bag.GetInteger(MAIL_TAB_SELECTION))
                                                          : MailTabs::ReportsTab;
    tabsParent->SetSelected(buttonTabsArray.at(static_cast<size_t>(mailTabSelection)));

    Find<ButtonComponent>(Layout::PATH_NEW_MAIL_BUTTON)->SubscribeOnPressEvent(this, [this] {
        CallNextPanel(PaxUINames::WRITE_MESSAGE, ControllerParameters::Empty());
    });
    ShowBadges();
}

void MailPanelController::ShowBadges() {
    const MailingManager& mail = *Game().mail;
    Find(Layout::PATH_OUTBOX_BUBBLE)->Hide();
    Find(Layout::PATH_SAVED_BUBBLE)->Hide();
    // A badge with a count of zero is hidden altogether. The outbox and saved bubbles have no
    // count here and are hidden whatever the mailbox holds.
    const auto show = [](const ComponentRef& badge, int count) {
        badge->SetVisible(count > 0);
        badge->GetChild(NUMBER)->SetText(std::to_string(count));
    };
    show(Find(Layout::PATH_INBOX_BUBBLE), mail.GetUnreadInboxCount());
    show(Find(Layout::PATH_REPORTS_BUBBLE), mail.GetUnreadReportsCount());
}

void MailPanelController::OnMainTabPress(const base::Ref<ButtonComponent>& button) {
    // The reset comes before the new tab is stored, because HandOverStarMarks passes
    // mailTabSelection to the manager and it must still name the tab where the stars were pressed.
    ResetPanelData();
    mailTabSelection = static_cast<MailTabs>(button->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    // The choice is written back into the panel's parameters, so that InitObjects finds this tab
    // again if it runs with the same parameters.
    Parameters()->OverwriteParameter(MAIL_TAB_SELECTION, static_cast<int>(mailTabSelection));
    InitTab();
}

// Sends the star changes gathered since the last hand-over. In savedMails, 1 means the star was
// set, -1 that it was taken away, and 0 that the mail was already saved when its row was built and
// has not been touched, so zeros are sent nowhere.
void MailPanelController::HandOverStarMarks() {
    if (savedMails.empty()) {
        return;
    }
    std::vector<int> starred;
    std::vector<int> unstarred;
    for (const auto& [id, mark] : savedMails) {
        if (mark == 1) {
            starred.push_back(id);
        } else if (mark == -1) {
            unstarred.push_back(id);
        }
    }
    // The marks are emptied before the manager is called, because its onSavedMailsUpdated event
    // leads to InitTab, which notes marks for the rows it builds. Clearing afterwards could wipe
    // those.
    savedMails.clear();
    Game().mail->SaveMails(mailTabSelection, starred);
    Game().mail->RemoveSavedMails(unstarred);
}

// Brings the panel back to an empty list at the start of the box. The handlers are taken off while
// the rows are still in the list, since Rows() finds nothing once it is cleared.
void MailPanelController::ResetPanelData() {
    HandOverStarMarks();
    for (const Row& row : Rows()) {
        RemoveRow(row);
    }
    scrollView->List()->ClearRows();
    selectionCounter = 0;
    HideBottomBar();
    SetDisplayedInterval(0, ELEMENTS_PER_INTERVAL);
}

// Rebuilds the list for the current tab. It also handles onSavedMailsUpdated, so it can run with
// no tab press before it; it then keeps the displayed interval and fetches the same stretch of the
// box again.
void MailPanelController::InitTab() {
    // The list is about to be empty, so PopulateMailTab has to add rows. With paging still on, it
    // would try to recycle rows that are gone.
    isPaged = false;
    scrollView->List()->ClearRows();
    if (mailTabSelection == MailTabs::ReportsTab) {
        for (const base::Ref<ReportResponseData>& report : reports) {
            if (Game().mail->IsReportTypeImplemented(*report)) {
                BuildReportRow(report, scrollView->List()->AddRow());
            }
        }
        scrollView->List()->MarkForRebuild();
    } else {
        PopulateMailTab(GetMails(displayedIntervalStart, displayedIntervalEnd, false),
                        static_cast<int>(ScrollListComponent::ScrollDirection::Down));
    }
    RecountSelection();
}

MailPanelController::MailList MailPanelController::GetMails(int start, int end, bool reverse) const {
    const MailingManager& mail = *Game().mail;
    // Each box has its own mail type, so its list is copied into one of the common base type. The
    // copy holds references to the mails, which lets the rest of the panel treat the boxes alike.
    const auto widen = [](auto list) { return MailList(list.begin(), list.end()); };
    switch (mailTabSelection) {
        case MailTabs::InboxTab:
            return widen(mail.GetMailList<InboxMailResponseData>(start, end, reverse));
        case MailTabs::OutboxTab:
            return widen(mail.GetMailList<OutboxMailResponseData>(start, end, reverse));
        case MailTabs::SavedTab:
            return widen(mail.GetMailList<SavedMailResponseData>(start, end, reverse));
        // The reports tab ends up here with an empty list, as its rows are built from reports and
        // not from mails.
        default:
            return {};
    }
}

// Puts a batch of mails into the list. Until the list is full each mail gets a new row; after that
// a row is taken from the far end and moved to the end being scrolled to, so the number of rows
// stays the same.
void MailPanelController::PopulateMailTab(const MailList& mails, int direction) {
    const base::Ref<ListComponent>& list = scrollView->List();
    engine::RectTransform& content = scrollView->Content();
    // The position is read before any row moves, because the correction at the end starts from it.
    const float position = content.AnchoredPosition().y;
    const bool upwards = direction == static_cast<int>(ScrollListComponent::ScrollDirection::Up);
    float rowHeight = 0;
    for (size_t i = 0; i < mails.size(); ++i) {
        const base::Ref<MailResponseData>& mail = mails[i];
        Row row;
        if (!isPaged) {
            row = list->AddRow();
        } else if (upwards) {
            row = list->ChangeSiblingIndex(list->Count() - 1, 0);
        } else {
            row = list->ChangeSiblingIndex(0, list->Count() - 1);
        }
        row->SetCustomParameter(MESSAGE_ID, mail->mail_id);
        row->SetCustomParameter(MESSAGE_COUNT, static_cast<int>(mails.size()));
        // An upward batch comes oldest first; the reader counts from the newest.
        const int index = static_cast<int>(upwards ? mails.size() - 1 - i : i);
        row->SetCustomParameter(MESSAGE_INDEX, index);
        const bool saved = Game().mail->IsMailSaved(mail->mail_id);
        // A 0 records that the mail was saved to begin with. OnSaveButton needs the entry, since
        // it notes the removal of a star only for mails found in savedMails.
        if (saved) {
            savedMails[mail->mail_id] = 0;
        }
        ConfigureMailRow(row, mail->GetDisplayableName(), mail->Subject(), mail->Preview(), saved, mail->time,
                         IsRead(*mail));
        row->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &MailPanelController::OnMailRowClicked);
        row->SubscribeToClick(this, &MailPanelController::OnMailRowClicked);
        rowHeight = row->GetRect().Size().y;
    }
    list->MarkForRebuild();
    if (isPaged && !mails.empty()) {
        // The layout is brought up to date at once, so that the shift below applies to the rows in
        // their new order. Moving rows from one end to the other displaces the remaining ones, and
        // the content moves by the same distance to keep them in place on the screen: 10 rows of
        // height 100 with a spacing of 5 make 1050, with the sign taken from the direction.
        engine::Layout::RebuildNow(list->GetRect());
        const float spacing = list->GetVerticalLayoutGroup() ? list->GetVerticalLayoutGroup()->Spacing() : 0;
        content.SetAnchoredPosition(
            {content.AnchoredPosition().x,
             position + static_cast<float>(-direction * static_cast<int>(mails.size())) * (rowHeight + spacing)});
    }
}

// Fetches the next batch when the scrolling reaches a margin. The reports are left out because
// InitTab has already put them in the list in one go.
void MailPanelController::Reload(int direction) {
    if (mailTabSelection == MailTabs::ReportsTab) {
        return;
    }
    // Decided before the batch is drawn, since PopulateMailTab chooses between adding and
    // recycling by it.
    isPaged = scrollView->List()->Count() == MAX_ROWS;
    const bool down = direction == static_cast<int>(ScrollListComponent::ScrollDirection::Down);
    if (!down && displayedIntervalStart <= 0) {
        return;
    }
    // A short batch, at either end of the box, moves only as many rows as it brings, so that the rows and the
    // bounds keep describing one run of the box.
    const MailList mails =
        down ? GetMails(displayedIntervalEnd, displayedIntervalEnd + ELEMENTS_PER_INTERVAL, false)
             : GetMails(std::max(0, displayedIntervalStart - ELEMENTS_PER_INTERVAL), displayedIntervalStart, true);
    if (mails.empty()) {
        return;
    }
    PopulateMailTab(mails, direction);
    const int count = static_cast<int>(mails.size());
    // Recycling slides both bounds: with 20 to 50 on display, a downward batch of 7 gives 27 to
    // 57. While the list is still growing no row leaves it, so only the end moves, from 0 to 20 to
    // 0 to 27 for the same batch.
    if (isPaged) {
        const int step = down ? count : -count;
        SetDisplayedInterval(displayedIntervalStart + step, displayedIntervalEnd + step);
    } else {
        displayedIntervalEnd += count;
    }
    RecountSelection();
}

// Redraws the inbox over the interval already on display once its mails have arrived. The other
// tabs show nothing from this download, so they keep their rows and ticks.
void MailPanelController::OnUnreadMailsDownloaded(int /*unreadCount*/) {
    if (mailTabSelection != MailTabs::InboxTab) {
        return;
    }
    isPaged = false;
    scrollView->List()->ClearRows();
    PopulateMailTab(GetMails(displayedIntervalStart, displayedIntervalEnd, false),
                    static_cast<int>(ScrollListComponent::ScrollDirection::Down));
    RecountSelection();
}

void MailPanelController::OnMailRowClicked(const Row& row) {
    const int id = row->GetCustomParameter<int>(MESSAGE_ID);
    // Opening a mail marks it as read only from the inbox; from the outbox or the saved tab it is
    // just opened.
    if (mailTabSelection == MailTabs::InboxTab) {
        Game().mail->ReadMessage({id});
    }
    CallNextPanel(PaxUINames::MESSAGE_RECEIVED,
                  ControllerParameters::Empty()
                      ->AddParameter(MESSAGE_ID, id)
                      ->AddParameter(MAIL_TAB_SELECTION, mailTabSelection)
                      ->AddParameter(MESSAGE_COUNT, row->GetCustomParameter<int>(MESSAGE_COUNT))
                      ->AddParameter(MESSAGE_INDEX, row->GetCustomParameter<int>(MESSAGE_INDEX)));
}

// Draws one report by way of member fields: they are reset, SetReportRow works on the report, and
// the outcome is read back for the row. Without the reset, a field left alone for this report
// would show the text or colour of the one before.
void MailPanelController::BuildReportRow(const base::Ref<ReportResponseData>& report, const Row& row) {
    reportInfoType = ScoutReportInfoType::NONE;
    action.clear();
    enemyName.clear();
    result.clear();
    reportScreen.clear();
    statusColour = nullptr;
    row->SetColor(Colors::WHITE);
    row->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &MailPanelController::OnReportRowClicked);
    row->SetCustomParameter(REPORT_DATA, report);
    SetReportRow(*report, row);
    report->reportInfoType = reportInfoType;
    ConfigureMailRow(row, action, enemyName, result, false, report->created, report->read);
    // No colour means that the status text keeps the one it has.
    if (statusColour) {
        row->Find(STATUS_TEXT)->SetTextColor(statusColour);
    }
}

void MailPanelController::OnReportRowClicked(const Row& row) {
    // The screen's name is read from the row and not from the reportScreen member, which is
    // cleared again for each report built.
    const std::string screen = row->GetCustomParameter<std::string>(MailTexts::REPORT_SCREEN);
    if (screen == MailTexts::MESSAGE) {
        PaxUIManager::ShowMessage("Anchorage Report Not yet implemented");
        return;
    }
    CallNextPanel(screen, ControllerParameters::Empty()
                              ->AddParameter(REPORT_DATA, row->GetCustomParameter<ReportResponseData>(REPORT_DATA))
                              ->AddParameter(MailTexts::LIST_REPORTS_DATA, reports));
}

void MailPanelController::AddNewReportToList(const base::Ref<ReportResponseData>& report) {
    // The report joins the list whatever tab is open, so a later switch to the reports shows it.
    // It goes to the front of the list just as its row goes on top.
    reports.insert(reports.begin(), report);
    if (mailTabSelection == MailTabs::ReportsTab) {
        BuildReportRow(report, scrollView->List()->AddRowOnTop());
        scrollView->List()->MarkForRebuild();
        RecountSelection();
    }
}

// Fills the parts shared by mail and report rows. It must also suit a recycled row that still
// carries the handlers, star and tick of another mail, so every one of these is set anew.
void MailPanelController::ConfigureMailRow(const Row& row, const std::string& actionText, const std::string& player,
                                           const std::string& status, bool saved, double date, bool read) {
    row->Find(ACTION_TEXT)->SetText(actionText);
    row->Find(PLAYER_NAME_TEXT)->SetText(player);
    row->Find(STATUS_TEXT)->SetText(status);

    const auto star = row->Find<ButtonComponent>(STAR);
    // Unsubscribing first leaves a single subscription however often the row is reused. With two
    // of them, one press could switch the star on and straight off again; the box below is treated
    // the same way.
    star->UnSubscribeOnPressEvent(this, &MailPanelController::OnSaveButton);
    star->SubscribeOnPressEvent(this, &MailPanelController::OnSaveButton);
    // The button carries its state and its row, which is all OnSaveButton has to go by when it is
    // pressed.
    star->SetCustomParameter(SAVED, saved)->SetCustomParameter(ROW_PARENT, row);
    star->SetImage(saved ? Sprites::COMMON_ATLAS_ICON_STAR_GOLD : Sprites::COMMON_ATLAS_ICON_A_STAR_01);
    star->SetVisible(mailTabSelection != MailTabs::ReportsTab);

    row->Find(TIME_DATA)->SetText(MailTexts::DateAndTime(date));

    const ComponentRef checkMark = row->Find(CHECK_MARK);
    // A reused row must not bring along the tick of its former mail. selectionCounter is not
    // adjusted here, so callers run RecountSelection once the rows are in place. The tick takes no
    // raycasts, which leaves the press to the box.
    checkMark->Hide()->SetRaycastTarget(false);
    const auto box = row->Find<ButtonComponent>(UNCHECKED_BOX);
    box->UnSubscribeOnPressEvent(this, &MailPanelController::OnButtonToggle);
    box->SubscribeOnPressEvent(this, &MailPanelController::OnButtonToggle);
    box->SetCustomParameter(PARAMETER_NAME_OBJECT_1, checkMark);

    const FontConfiguration* font = read ? mailReadText : mailUnreadText;
    row->Find(ACTION_TEXT)->SetFont(font);
    row->Find(PLAYER_NAME_TEXT)->SetFont(font);
    row->Find(STATUS_TEXT)->SetFont(read ? mailReadText : mailUnreadText);
    row->Find(TIME_DATA)->SetFont(read ? mailReadText : mailUnreadText);
}

// Returns a separate vector of the rows, so a caller can go on walking it while the list itself
// changes.
std::vector<MailPanelController::Row> MailPanelController::Rows() const {
    std::vector<Row> rows;
    const base::Ref<ListComponent>& list = scrollView->List();
    for (int i = 0; i < list->Count(); ++i) {
        rows.push_back(list->GetRow(i));
    }
    return rows;
}

// The visible check mark is itself the record of the selection; there is no other flag in the row
// to keep in step with it.
bool MailPanelController::IsTicked(const Row& row) {
    return row->Find(CHECK_MARK)->IsVisible();
}

void MailPanelController::OnButtonToggle(const base::Ref<ButtonComponent>& button) {
    const auto checkMark = button->GetCustomParameter<BaseComponent>(PARAMETER_NAME_OBJECT_1);
    UpdateSelectedRow(checkMark, !checkMark->IsVisible());
    SetBottomBar();
}

// The counter moves only when the mark really changes, so ticking a row that is already ticked
// does not count it twice.
void MailPanelController::UpdateSelectedRow(const ComponentRef& checkMark, bool ticked) {
    if (checkMark->IsVisible() != ticked) {
        checkMark->SetVisible(ticked);
        selectionCounter += ticked ? 1 : -1;
    }
}

void MailPanelController::OnSelectAll() {
    // Settled once before the loop, because selectionCounter changes inside it. With 3 of 5 rows
    // ticked the other 2 are ticked as well; with 5 of 5 all are cleared.
    const bool tick = selectionCounter < scrollView->List()->Count();
    for (const Row& row : Rows()) {
        UpdateSelectedRow(row->Find(CHECK_MARK), tick);
    }
    SetBottomBar();
}

// Counts the ticks afresh from the rows, then brings the bottom bar and the text for an empty tab
// into line with the list.
void MailPanelController::RecountSelection() {
    selectionCounter = static_cast<int>(std::ranges::count_if(Rows(), &MailPanelController::IsTicked));
    SetBottomBar();
    Find(Layout::PATH_EMPTY)
        ->SetText(LM::_(EMPTY_TEXTS.at(static_cast<size_t>(mailTabSelection))))
        ->SetVisible(scrollView->List()->Count() == 0);
}

void MailPanelController::SetBottomBar() {
    if (selectionCounter < 1) {
        HideBottomBar();
        return;
    }
    bottomBarContainer->Show();
    // The list gives up the height of the bar, so that its last rows are not covered by it.
    scrollView->GetRect().SetOffsetMin(scrollviewWithBar);
    const bool all = selectionCounter == scrollView->List()->Count();
    buttonSelectAll->SetText(LM::_(all ? "MAIL_LIST_UNSELECT_ALL" : "MAIL_LIST_SELECT_ALL"));
}

void MailPanelController::HideBottomBar() {
    bottomBarContainer->Hide();
    scrollView->GetRect().SetOffsetMin(scrollviewNoBar);
}

// Only the ticked entries that are still unread are sent to the manager, but every ticked row gets
// the font for read mail and loses its tick.
void MailPanelController::OnMarkAsRead() {
    std::vector<int> mailIds;
    std::vector<std::string> reportIds;
    for (const Row& row : Rows()) {
        if (!IsTicked(row)) {
            continue;
        }
        if (mailTabSelection == MailTabs::ReportsTab) {
            const auto report = row->GetCustomParameter<ReportResponseData>(REPORT_DATA);
            if (!report->read) {
                report->read = true;
                reportIds.push_back(report->_id);
            }
        } else {
            const int id = row->GetCustomParameter<int>(MESSAGE_ID);
            if (const base::Ref<MailResponseData> mail = Game().mail->GetMail(id); mail && !mail->IsRead()) {
                mailIds.push_back(id);
            }
        }
        for (const char* text : {ACTION_TEXT, PLAYER_NAME_TEXT, STATUS_TEXT, TIME_DATA}) {
            row->Find(text)->SetFont(mailReadText);
        }
        UpdateSelectedRow(row->Find(CHECK_MARK), false);
    }
    if (mailTabSelection == MailTabs::ReportsTab) {
        Game().mail->ReadReportsData(reportIds);
    } else {
        Game().mail->ReadMessage(mailIds);
    }
    // Each tick was removed through UpdateSelectedRow, which has brought the counter back to zero,
    // so the bar can be hidden without asking SetBottomBar.
    HideBottomBar();
}

// Nothing is collected until the player accepts: OnDeleteElement reads the ticks at that moment,
// not when the dialog opens.
void MailPanelController::OnDelete() {
    PaxUIManager::ShowChoice(LM::_("Warning"),
                             LM::_("You are about to delete the selected email. This operation can't be undone"),
                             LM::_("CANCEL"), nullptr, LM::_("OK"), Guarded([this] { OnDeleteElement(); }));
}

// Notes which row belongs to each ticked id and passes the ids to the model. The rows stay in the
// list until OnReportsDeleted or OnMailDeleted looks them up in these maps.
void MailPanelController::OnDeleteElement() {
    mailsMarkedForDeletion.clear();
    reportsMarkedForDeletion.clear();
    const std::vector<Row> rows = Rows();
    std::vector<std::string> reportIds;
    std::vector<int> mailIds;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!IsTicked(*row)) {
            continue;
        }
        if (mailTabSelection == MailTabs::ReportsTab) {
            const auto report = (*row)->GetCustomParameter<ReportResponseData>(REPORT_DATA);
            Game().mail->ReadReportData(report->_id);
            reportsMarkedForDeletion[report->_id] = *row;
            reportIds.push_back(report->_id);
        } else {
            const int id = (*row)->GetCustomParameter<int>(MESSAGE_ID);
            mailsMarkedForDeletion[id] = *row;
            mailIds.push_back(id);
        }
    }
    if (mailTabSelection == MailTabs::ReportsTab) {
        model->DeleteReports(reportIds);
    } else {
        model->DeleteMessages(mailIds, mailTabSelection);
    }
    selectionCounter = 0;
    HideBottomBar();
}

void MailPanelController::OnReportsDeleted(const std::string& reportId) {
    // The report leaves the panel's list even when it was not ticked here, so that the next
    // InitTab does not draw it again.
    std::erase_if(reports, [&](const base::Ref<ReportResponseData>& report) { return report->_id == reportId; });
    if (const auto marked = reportsMarkedForDeletion.find(reportId); marked != reportsMarkedForDeletion.end()) {
        // The tab may have been changed or redrawn between the request and the answer, so the row
        // is removed only if the list still holds it.
        if (std::ranges::count(Rows(), marked->second) > 0) {
            RemoveRow(marked->second);
            scrollView->List()->RemoveRow(marked->second);
        }
        reportsMarkedForDeletion.erase(marked);
    }
    RecountSelection();
}

// Unlike the reports, mails are not kept in a list of the panel, so there is only the row to
// remove.
void MailPanelController::OnMailDeleted(int mailId) {
    if (const auto marked = mailsMarkedForDeletion.find(mailId); marked != mailsMarkedForDeletion.end()) {
        if (std::ranges::count(Rows(), marked->second) > 0) {
            RemoveRow(marked->second);
            scrollView->List()->RemoveRow(marked->second);
        }
        mailsMarkedForDeletion.erase(marked);
    }
    RecountSelection();
}

// Takes the star and box handlers off the row but leaves it in the list; the caller has to remove
// it there itself, after this call.
void MailPanelController::RemoveRow(const Row& row) {
    row->Find<ButtonComponent>(STAR)->UnSubscribeOnPressEvent(this, &MailPanelController::OnSaveButton);
    row->Find<ButtonComponent>(UNCHECKED_BOX)->UnSubscribeOnPressEvent(this, &MailPanelController::OnButtonToggle);
}

void MailPanelController::OnSaveButton(const base::Ref<ButtonComponent>& button) {
    if (mailTabSelection == MailTabs::ReportsTab) {
        PaxUIManager::ShowMessage("The SAVE button isn't yet implemented!");
        return;
    }
    const bool saved = button->GetCustomParameter<bool>(SAVED);
    button->SetImage(saved ? Sprites::COMMON_ATLAS_ICON_A_STAR_01 : Sprites::COMMON_ATLAS_ICON_STAR_GOLD);
    button->SetCustomParameter(SAVED, !saved);
    const auto row = button->GetCustomParameter<BaseComponent>(ROW_PARENT);
    const int id = row->GetCustomParameter<int>(MESSAGE_ID);
    if (!saved) {
        // The change is only noted here and sent later by HandOverStarMarks. Each press replaces
        // the mark before it: a saved mail that is unstarred and starred again goes from 0 to -1
        // to 1, and only the final 1 counts.
        savedMails[id] = 1;
    } else if (savedMails.contains(id)) {
        savedMails[id] = -1;
    }
    // In the saved tab the row goes at once, while the manager still hears of it only at the
    // hand-over.
    if (mailTabSelection == MailTabs::SavedTab) {
        RemoveRow(row);
        scrollView->List()->RemoveRow(row);
        RecountSelection();
    }
}

void MailPanelController::Destroy() {
    // Star changes not yet sent would be lost with the panel, so they are handed over first.
    HandOverStarMarks();
    BreadcrumbsController::Destroy();
    // The model is set in PrepareModel, so it can still be null if the panel is destroyed before
    // that.
    if (model) {
        model->onReportDeleted.Remove(this, &MailPanelController::OnReportsDeleted);
        model->onMailDeleted.Remove(this, &MailPanelController::OnMailDeleted);
    }
    MailingManager& mail = *Game().mail;
    // The manager belongs to the game and not to the panel, so each of the three subscriptions
    // made in InitObjects is taken back here with the same method.
    mail.onReportAdded.Remove(this, &MailPanelController::AddNewReportToList);
    mail.onUnreadMailsDownloaded.Remove(this, &MailPanelController::OnUnreadMailsDownloaded);
    mail.onSavedMailsUpdated.Remove(this, &MailPanelController::InitTab);
}

}  // namespace tidecrown
