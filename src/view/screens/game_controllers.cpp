/*
 * Registers the game's screens: each call ties a controller class, given as the template argument,
 * to a name from PaxUINames. One function holds the list, in groups by area of the game, and the
 * long list of includes supplies the class definitions. A new screen therefore needs its header
 * above and a line in the fitting group. Several names appear with more than one class, so a name
 * alone does not always identify a controller.
 */
#include "view/screens/alliance/accept_members_applications_controller.h"
#include "view/screens/alliance/alliance_create_controller.h"
#include "view/screens/alliance/alliance_help_controller.h"
#include "view/screens/alliance/alliance_join_controller.h"
#include "view/screens/alliance/alliance_overview_controller.h"
#include "view/screens/alliance/alliance_profile_controller.h"
#include "view/screens/alliance/apply_popup_controller.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/alliance/chat/chat_panel_controller.h"
#include "view/screens/alliance/chat/private_chat_controllers.h"
#include "view/screens/alliance/invites_and_gifts.h"
#include "view/screens/alliance/manage_alliance_controller.h"
#include "view/screens/alliance/member_list_controller.h"
#include "view/screens/alliance/profile_screens.h"
#include "view/screens/alliance/rank_screens.h"
#include "view/screens/city/buildings/building_info_panel_controller.h"
#include "view/screens/city/buildings/buildings_list_panel_controller.h"
#include "view/screens/city/buildings/choose_building_panel_controller.h"
#include "view/screens/city/buildings/destruction_screens.h"
#include "view/screens/city/buildings/upgrade_panel_controller.h"
#include "view/screens/city/buildings/welcome_panel_controller.h"
#include "view/screens/city/overview/city_overview_panel_controller.h"
#include "view/screens/city/overview/city_stats_details_panel_controller.h"
#include "view/screens/city/research/research_panel_controller.h"
#include "view/screens/city/research/research_screens.h"
#include "view/screens/city/research/research_tree_controllers.h"
#include "view/screens/city/rewards/eternal_flame_controller.h"
#include "view/screens/city/rewards/reward_ship_panel_controller.h"
#include "view/screens/city/speed_up_panel_controller.h"
#include "view/screens/city/trading/trading_post_controller.h"
#include "view/screens/city/troops/barracks_panel_controller.h"
#include "view/screens/city/troops/hospital_panel_controller.h"
#include "view/screens/city/troops/troops_info_popup_controller.h"
#include "view/screens/city/vault/vault_panel_controller.h"
#include "view/screens/crafting/craft_popup_controller.h"
#include "view/screens/crafting/crafted_equipment_panel_controller.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/screens/crafting/crafting_lottery_panel_controller.h"
#include "view/screens/crafting/crafting_panel_controller.h"
#include "view/screens/crafting/forge_panel_controller.h"
#include "view/screens/crafting/ingredients_panel_controller.h"
#include "view/screens/heroes/boost_stats_panel_controller.h"
#include "view/screens/heroes/hall_of_heroes_controller.h"
#include "view/screens/heroes/hero_equipment_controller.h"
#include "view/screens/heroes/hero_panel_controller.h"
#include "view/screens/heroes/hero_support_screens.h"
#include "view/screens/heroes/select_hero_popup_controller.h"
#include "view/screens/heroes/skills/skill_tree_screens.h"
#include "view/screens/hud/account/change_account_controller.h"
#include "view/screens/hud/account/change_username_popup_controller.h"
#include "view/screens/hud/account/legal_screens.h"
#include "view/screens/hud/account/login_popups.h"
#include "view/screens/hud/account/maintenance_popup_controller.h"
#include "view/screens/hud/credits/credentials_panel_controller.h"
#include "view/screens/hud/events/event_popups.h"
#include "view/screens/hud/events/game_event_history_panel_controller.h"
#include "view/screens/hud/events/game_event_panel_controller.h"
#include "view/screens/hud/events/game_events_panel_controller.h"
#include "view/screens/hud/hud_controller.h"
#include "view/screens/hud/menu/extended_menu_popup_controller.h"
#include "view/screens/hud/menu/hud_customization_controller.h"
#include "view/screens/hud/options/options_panel_controller.h"
#include "view/screens/hud/options/push_notifications_panel_controller.h"
#include "view/screens/hud/quests/quests_panel_controller.h"
#include "view/screens/hud/quests/timed_quest_panel_controller.h"
#include "view/screens/kingdom/marches/deployed_troops_controller.h"
#include "view/screens/kingdom/marches/incoming_marches_controller.h"
#include "view/screens/kingdom/marches/march_popup_controller.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/marches/start_rally_popup_controller.h"
#include "view/screens/kingdom/popups/anchorage_popup_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/screens/kingdom/popups/gathering_popup_controller.h"
#include "view/screens/kingdom/popups/npc_popup_controller.h"
#include "view/screens/kingdom/popups/player_base_popup_controller.h"
#include "view/screens/kingdom/rallies/rallies_controller.h"
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"
#include "view/screens/kingdom/rallies/reinforce_send_rss_controller.h"
#include "view/screens/mail/mail_panel_controller.h"
#include "view/screens/mail/message_received_controller.h"
#include "view/screens/mail/reports/battle_report_controller.h"
#include "view/screens/mail/reports/gathering_report_controller.h"
#include "view/screens/mail/reports/scout_report_controller.h"
#include "view/screens/mail/reports/shield_report_controller.h"
#include "view/screens/mail/share_reports_and_location_panel.h"
#include "view/screens/mail/write_message_controller.h"
#include "view/screens/shop/add_resources_panel_controller.h"
#include "view/screens/shop/boost_panels.h"
#include "view/screens/shop/chest_popups.h"
#include "view/screens/shop/get_use_item_popup_controller.h"
#include "view/screens/shop/primary_shop_controller.h"
#include "view/screens/shop/purchase_popup_controller.h"
#include "view/screens/shop/shop_panel_controller.h"
#include "view/screens/tutorial/ftue_popups.h"
#include "view/ui/popups/confirmation_popup_controller.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/popups/loading_veil_controller.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/controller_table.h"

namespace tidecrown {

// A plain sequence of registrations without conditions or results. The one call of another kind is
// the validation of the march popup.
void ControllerTable::AddGameControllers() {
    // Common popups
    Add<ChoicePopUpController>(PaxUINames::CHOICE_POP_UP);
    Add<ConfirmationPopupController>(PaxUINames::CONFIRMATION_POPUP);
    Add<InputPopupController>(PaxUINames::INPUT_POPUP);
    Add<LoadingVeilController>(PaxUINames::LOADING_VEIL);
    // GameEventMessageController in the HUD group is registered under this same name, so a change
    // to MESSAGE_POP_UP concerns both classes.
    Add<MessagePopUpController>(PaxUINames::MESSAGE_POP_UP);
    // No include is named after this class, nor after QuitAppPopupController below; look for such
    // classes in the headers that group several screens.
    Add<ProtectRssPopupController>(PaxUINames::PROTECT_RSS_POPUP);
    // Shares CHOICE_POP_UP with ChoicePopUpController at the head of this group: two classes for
    // one name.
    Add<QuitAppPopupController>(PaxUINames::CHOICE_POP_UP);

    // Account, legal documents and maintenance
    Add<ChangeAccountController>(PaxUINames::CHANGE_ACCOUNT);
    Add<ChangeUsernamePopupController>(PaxUINames::CHANGE_USERNAME_POPUP);
    // The constants follow the class names, with a new word at each capital letter, hence the lone
    // P between GRDP and POPUP.
    Add<GrdpPPopupController>(PaxUINames::GRDP_P_POPUP);
    Add<LinkAccountPopupController>(PaxUINames::LINK_ACCOUNT_POPUP);
    Add<LoginPanelController>(PaxUINames::LOGIN_PANEL);
    Add<MaintenancePopupController>(PaxUINames::MAINTENANCE_POPUP);
    // The list and the popup of the next line are separate screens with separate names, unlike the
    // classes that share one.
    Add<TermsAndConditionsListController>(PaxUINames::TERMS_AND_CONDITIONS_LIST);
    Add<TermsAndConditionsPopupController>(PaxUINames::TERMS_AND_CONDITIONS_POPUP);
    Add<WarningPopUpController>(PaxUINames::WARNING_POP_UP);

    // HUD, events, quests and settings
    Add<CredentialsPanelController>(PaxUINames::CREDENTIALS_PANEL);
    Add<EventChestPopupController>(PaxUINames::EVENT_CHEST_POPUP);
    Add<EventInfoPopupController>(PaxUINames::EVENT_INFO_POPUP);
    Add<ExtendedMenuPopupController>(PaxUINames::EXTENDED_MENU_POPUP);
    // The second class for MESSAGE_POP_UP, besides MessagePopUpController among the common popups.
    Add<GameEventMessageController>(PaxUINames::MESSAGE_POP_UP);
    // The history, the single event and the list of events differ by a few letters in class and
    // constant. Check both halves of the line when editing one of these three.
    Add<GameEventHistoryPanelController>(PaxUINames::GAME_EVENT_HISTORY_PANEL);
    Add<GameEventPanelController>(PaxUINames::GAME_EVENT_PANEL);
    Add<GameEventsPanelController>(PaxUINames::GAME_EVENTS_PANEL);
    // HUD is written letter by letter in the constants, so a search for HUD_ does not find H_U_D,
    // H_U_D_CUSTOMIZATION or H_U_D_SHORTCUT_POPUP.
    Add<HUDController>(PaxUINames::H_U_D);
    Add<HUDCustomizationController>(PaxUINames::H_U_D_CUSTOMIZATION);
    Add<HUDShortcutPopupController>(PaxUINames::H_U_D_SHORTCUT_POPUP);
    Add<OptionsPanelController>(PaxUINames::OPTIONS_PANEL);
    Add<PushNotificationsPanelController>(PaxUINames::PUSH_NOTIFICATIONS_PANEL);
    Add<QuestsPanelController>(PaxUINames::QUESTS_PANEL);
    // Not the same screen as ReinforceSendRssController in the kingdom group, which has the name
    // REINFORCE_SEND_RSS.
    Add<SendRssPopupController>(PaxUINames::SEND_RSS_POPUP);
    Add<TimedQuestPanelController>(PaxUINames::TIMED_QUEST_PANEL);
    // Shares TIMED_QUEST_PANEL with the line above, so the personal and the alliance variant of
    // the timed quests go by one name.
    Add<AllianceTimedQuestPanelController>(PaxUINames::TIMED_QUEST_PANEL);

    // City, buildings and research
    Add<BarracksPanelController>(PaxUINames::BARRACKS_PANEL);
    Add<BuildingInfoPanelController>(PaxUINames::BUILDING_INFO_PANEL);
    Add<BuildingsListPanelController>(PaxUINames::BUILDINGS_LIST_PANEL);
    Add<ChooseBuildingPanelController>(PaxUINames::CHOOSE_BUILDING_PANEL);
    Add<CityOverviewPanelController>(PaxUINames::CITY_OVERVIEW_PANEL);
    Add<CityStatsDetailsPanelController>(PaxUINames::CITY_STATS_DETAILS_PANEL);
    Add<DestroyConfirmationPopupController>(PaxUINames::DESTROY_CONFIRMATION_POPUP);
    Add<DestructionModePanelController>(PaxUINames::DESTRUCTION_MODE_PANEL);
    Add<ResearchInfoPanelController>(PaxUINames::RESEARCH_INFO_PANEL);
    Add<ResearchListPanelController>(PaxUINames::RESEARCH_LIST_PANEL);
    Add<HospitalPanelController>(PaxUINames::HOSPITAL_PANEL);
    Add<ResearchPanelController>(PaxUINames::RESEARCH_PANEL);
    // This constant ends in POP_UP, as the class does, while most popups in this function are
    // spelled POPUP.
    Add<ResearchPopUpController>(PaxUINames::RESEARCH_POP_UP);
    Add<ResearchTreePanelController>(PaxUINames::RESEARCH_TREE_PANEL);
    Add<EternalFlameController>(PaxUINames::ETERNAL_FLAME);
    Add<HospitalPanelController>(PaxUINames::HOSPITAL_PANEL);
    Add<ResearchPanelController>(PaxUINames::RESEARCH_PANEL);
    Add<RewardShipPanelController>(PaxUINames::REWARD_SHIP_PANEL);
    // The crafting panel recognises a return from speeding up by the literal "SpeedUpPanel" and
    // not by this constant. If the screen is renamed, that literal has to follow.
    Add<SpeedUpPanelController>(PaxUINames::SPEED_UP_PANEL);
    Add<TradingPostController>(PaxUINames::TRADING_POST);
    Add<TroopsInfoPopupController>(PaxUINames::TROOPS_INFO_POPUP);
    Add<UpgradePanelController>(PaxUINames::UPGRADE_PANEL);
    Add<VaultPanelController>(PaxUINames::VAULT_PANEL);
    Add<WelcomePanelController>(PaxUINames::WELCOME_PANEL);

    // Kingdom and marches
    Add<AnchoragePopupController>(PaxUINames::MAP_POPUP);
    Add<DeployedTroopsController>(PaxUINames::DEPLOYED_TROOPS);
    // MAP_POPUP stands for five classes in this group: the anchorage, the empty tile, gathering,
    // the player's base and scouting. A change to what the name stands for touches them all.
    Add<EmptyTilePopupController>(PaxUINames::MAP_POPUP);
    Add<GatheringPopupController>(PaxUINames::MAP_POPUP);
    // NPC_POPUP is likewise shared, by the city variant here and the map variant below. These two
    // are kept apart from the MAP_POPUP classes.
    Add<NPCCityPopupController>(PaxUINames::NPC_POPUP);
    Add<NPCMapPopupController>(PaxUINames::NPC_POPUP);
    Add<PlayerBasePopupController>(PaxUINames::MAP_POPUP);
    // The last of the classes under MAP_POPUP. It has no include named after it, unlike
    // PlayerBasePopupController above.
    Add<ScoutPopupController>(PaxUINames::MAP_POPUP);
    Add<IncomingMarchesController>(PaxUINames::INCOMING_MARCHES);
    Add<MarchPopupController>(PaxUINames::MARCH_POPUP);
    // The march popup sets up its validation together with its registration. The crafting panel
    // does it differently: it adds the check for the lottery only once a timed craft has started.
    MarchPopupController::RegisterValidation();
    Add<RalliesController>(PaxUINames::RALLIES);
    // Uses the name ATTACK_RALLY_PANEL, which AttackRallyPanelController also has in the alliance
    // group. The two lines lie far apart, so look at both before changing either.
    Add<ReinforcePanelController>(PaxUINames::ATTACK_RALLY_PANEL);
    Add<ReinforceSendRssController>(PaxUINames::REINFORCE_SEND_RSS);
    // The attack on a city and the ordinary march below are two classes under the one name
    // SEND_MARCH.
    Add<SendCityAttackController>(PaxUINames::SEND_MARCH);
    Add<SendMarchController>(PaxUINames::SEND_MARCH);
    Add<StartRallyPopupController>(PaxUINames::START_RALLY_POPUP);

    // Heroes, crafting, items and shop
    Add<AddResourcesPanelController>(PaxUINames::ADD_RESOURCES_PANEL);
    // The boost statistics, the boost list and the single boost further down are three screens
    // with names of their own.
    Add<BoostStatsPanelController>(PaxUINames::BOOST_STATS_PANEL);
    Add<HallOfHeroesController>(PaxUINames::HALL_OF_HEROES);
    Add<HeroPanelController>(PaxUINames::HERO_PANEL);
    Add<SkillPopupController>(PaxUINames::SKILL_POPUP);
    Add<SkillTreePanelController>(PaxUINames::SKILL_TREE_PANEL);
    Add<HeroEquipmentController>(PaxUINames::HERO_EQUIPMENT);
    Add<HeroSupportListController>(PaxUINames::HERO_SUPPORT_LIST);
    Add<HeroSupportPopupController>(PaxUINames::HERO_SUPPORT_POPUP);
    Add<SelectHeroPopupController>(PaxUINames::SELECT_HERO_POPUP);
    // The forge's menu opens its third entry by the literal "EquipmentsPanel", so this screen's
    // name is also written out in ForgePanelController::panels.
    Add<EquipmentsPanelController>(PaxUINames::EQUIPMENTS_PANEL);
    Add<BoostListPanelController>(PaxUINames::BOOST_LIST_PANEL);
    Add<BoostPanelController>(PaxUINames::BOOST_PANEL);
    // Has no include named after it; the shop's chest popups are the likely place to look, as for
    // OpenChestPopupController below.
    Add<ChanceToDropPopupController>(PaxUINames::CHANCE_TO_DROP_POPUP);
    Add<GetUseItemPopupController>(PaxUINames::GET_USE_ITEM_POPUP);
    Add<OpenChestPopupController>(PaxUINames::OPEN_CHEST_POPUP);
    Add<PrimaryShopController>(PaxUINames::PRIMARY_SHOP);
    Add<PurchasePopupController>(PaxUINames::PURCHASE_POPUP);
    Add<ShopPanelController>(PaxUINames::SHOP_PANEL);
    // The ingredients panel opens this popup through its static Show, with the tab and the
    // material's code and rarity, and not by this name.
    Add<CraftPopupController>(PaxUINames::CRAFT_POPUP);
    // A different screen from EquipmentsPanelController above, despite the similar names.
    Add<CraftedEquipmentPanelController>(PaxUINames::CRAFTED_EQUIPMENT_PANEL);
    // Opened by the forge with the pressed slot type as a parameter. The crafting and forge panels
    // also use static helpers of this class, such as SetTask, so it matters beyond its own screen.
    Add<CraftingListPanelController>(PaxUINames::CRAFTING_LIST_PANEL);
    // The crafting panel attaches ValidateParameters to this name, which refuses the screen's
    // parameters while a timed craft is running.
    Add<CraftingLotteryPanelController>(PaxUINames::CRAFTING_LOTTERY_PANEL);
    // Needs an item and a materials set among its parameters, which PrepareModel reads before
    // anything is shown.
    Add<CraftingPanelController>(PaxUINames::CRAFTING_PANEL);
    // One registration serves two pages, the menu and the slot types. The menu's first entry opens
    // this same screen again by the literal "ForgePanel".
    Add<ForgePanelController>(PaxUINames::FORGE_PANEL);
    // Reached from the second entry of the forge's menu, again by a literal, "IngredientsPanel".
    Add<IngredientsPanelController>(PaxUINames::INGREDIENTS_PANEL);

    // Alliance and chat
    Add<AcceptMembersApplicationsController>(PaxUINames::ACCEPT_MEMBERS_APPLICATIONS);
    Add<AllianceCreateController>(PaxUINames::ALLIANCE_CREATE);
    Add<AllianceGiftsController>(PaxUINames::ALLIANCE_GIFTS);
    Add<AllianceHelpController>(PaxUINames::ALLIANCE_HELP);
    // The popup with information on alliance help is a screen apart from AllianceHelpController in
    // the line above.
    Add<AllianceHelpInfoPopupController>(PaxUINames::ALLIANCE_HELP_INFO_POPUP);
    Add<AllianceInvitesController>(PaxUINames::ALLIANCE_INVITES);
    Add<AllianceJoinController>(PaxUINames::ALLIANCE_JOIN);
    Add<AllianceOverviewController>(PaxUINames::ALLIANCE_OVERVIEW);
    Add<AllianceProfileController>(PaxUINames::ALLIANCE_PROFILE);
    Add<ApplyPopupController>(PaxUINames::APPLY_POPUP);
    // The other class under ATTACK_RALLY_PANEL is ReinforcePanelController in the kingdom group.
    Add<AttackRallyPanelController>(PaxUINames::ATTACK_RALLY_PANEL);
    Add<ChatPanelController>(PaxUINames::CHAT_PANEL);
    Add<ContactOptionsPopupController>(PaxUINames::CONTACT_OPTIONS_POPUP);
    Add<EditRankPopupController>(PaxUINames::EDIT_RANK_POPUP);
    Add<ManageAllianceController>(PaxUINames::MANAGE_ALLIANCE);
    Add<MemberListController>(PaxUINames::MEMBER_LIST);
    // MEMBER_LIST_POPUP extends the name of the line above, so replacing MEMBER_LIST as plain text
    // would alter both.
    Add<MemberListPopupController>(PaxUINames::MEMBER_LIST_POPUP);
    Add<PriviledgesPanelController>(PaxUINames::PRIVILEDGES_PANEL);
    Add<PrivateChatPanelController>(PaxUINames::PRIVATE_CHAT_PANEL);
    Add<PublicProfilePanelController>(PaxUINames::PUBLIC_PROFILE_PANEL);
    Add<RoomManagementPanelController>(PaxUINames::ROOM_MANAGEMENT_PANEL);

    // Mail and reports
    Add<BattleReportController>(PaxUINames::BATTLE_REPORT);
    Add<GatheringReportController>(PaxUINames::GATHERING_REPORT);
    Add<MailPanelController>(PaxUINames::MAIL_PANEL);
    Add<MessageReceivedController>(PaxUINames::MESSAGE_RECEIVED);
    Add<ScoutReportController>(PaxUINames::SCOUT_REPORT);
    // The class name ends in Panel without Controller, and the constant drops the Panel too, so a
    // search for either ending misses this line.
    Add<ShareReportsAndLocationPanel>(PaxUINames::SHARE_REPORTS_AND_LOCATION);
    Add<ShieldReportController>(PaxUINames::SHIELD_REPORT);
    Add<WriteMessageController>(PaxUINames::WRITE_MESSAGE);

    // Tutorial
    Add<FTUEImagePopupController>(PaxUINames::F_T_U_E_IMAGE_POPUP);
    // Ftue counts as one word here and gives FTUE_POPUP, while FTUE in capitals in the line above
    // gives F_T_U_E_IMAGE_POPUP. A search for one spelling does not find the other.
    Add<FtuePopupController>(PaxUINames::FTUE_POPUP);
    Add<HighlightPopupController>(PaxUINames::HIGHLIGHT_POPUP);
}

}  // namespace tidecrown
