/*
 * Holds the string ids by which banners find their rows in the design data. Each constant's value
 * repeats its name, but only the value takes part in the lookup: a constant can be renamed freely,
 * while a changed value must be changed in the design data too. The views point at string
 * literals, so they stay valid for the whole run and can be passed around without copying.
 */
#pragma once

#include <string_view>

/// The banner ids. Each selects an icon, a title key and a text key in the design data.
namespace tidecrown::NotificationConst {

// Reports
inline constexpr std::string_view BATTLEREPORTCHECKBOX = "BATTLEREPORTCHECKBOX";
// The lookup uses the value letter for letter, so its spelling has to agree with the design data,
// even where a neighbouring id is spelled differently.
inline constexpr std::string_view BATTLEREPORTRALLYTENDED = "BATTLEREPORTRALLYTENDED";
inline constexpr std::string_view BATTLEREPORTHEROIC = "BATTLEREPORTHEROIC";
inline constexpr std::string_view BATTLEREPORTHEROICRALLYENDED = "BATTLEREPORTHEROICRALLYENDED";
inline constexpr std::string_view SCOUTREPORT = "SCOUTREPORT";
inline constexpr std::string_view SCOUTREPORTFAILURE = "SCOUTREPORTFAILURE";
inline constexpr std::string_view ENEMYSCOUTSUCCESSFUL = "ENEMYSCOUTSUCCESSFUL";
inline constexpr std::string_view ENEMYFAILSCOUT = "ENEMYFAILSCOUT";
inline constexpr std::string_view ANCHORAGEREPORT = "ANCHORAGEREPORT";
inline constexpr std::string_view RSSTILEFAILURE = "RSSTILEFAILURE";
inline constexpr std::string_view SUCCESSFULGATHERING = "SUCCESSFULGATHERING";
inline constexpr std::string_view MAILRECEIVED = "MAILRECEIVED";

// Items
inline constexpr std::string_view ITEMACTIVATED = "ITEMACTIVATED";
inline constexpr std::string_view NONTIMEDITEMACTIVATED = "NONTIMEDITEMACTIVATED";
inline constexpr std::string_view PURCHASEDWITHHC = "PURCHASEDWITHHC";
inline constexpr std::string_view PURCHASEDANDACTIVATEDITEM = "PURCHASEDANDACTIVATEDITEM";
inline constexpr std::string_view PURCHASEDANDACTIVATEDNONTIMEDITEM = "PURCHASEDANDACTIVATEDNONTIMEDITEM";

// Tasks and timers
inline constexpr std::string_view TRAININGCOMPLETED = "TRAININGCOMPLETED";
inline constexpr std::string_view HEALINGCOMPLETED = "HEALINGCOMPLETED";
inline constexpr std::string_view BUILDINGCOMPLETED = "BUILDINGCOMPLETED";
inline constexpr std::string_view BUILDINGCANCELLED = "BUILDINGCANCELLED";
inline constexpr std::string_view RESEARCHCOMPLETED = "RESEARCHCOMPLETED";
inline constexpr std::string_view CARGOOFFLOADED = "CARGOOFFLOADED";
inline constexpr std::string_view CARGOREFRESHED = "CARGOREFRESHED";
inline constexpr std::string_view CARGOREWARDSCOLLECTED = "CARGOREWARDSCOLLECTED";
inline constexpr std::string_view RETURNFROMMISSION = "RETURNFROMMISSION";
inline constexpr std::string_view SCOUTRETURNING = "SCOUTRETURNING";
inline constexpr std::string_view STARTEDRALLYSENDTROOPS = "STARTEDRALLYSENDTROOPS";
inline constexpr std::string_view STARTEDRALLYAGAINSTALLY = "STARTEDRALLYAGAINSTALLY";

// Alliance
inline constexpr std::string_view ALLIANCECREATED = "ALLIANCECREATED";
// Its text takes {AllianceName}, read from the alliance that was joined.
inline constexpr std::string_view ALLIANCEJOINED = "ALLIANCEJOINED";
// Shown for another user who joins the player's alliance. Its text takes {AllianceName} and
// {PlayerName}, the latter being the newcomer.
inline constexpr std::string_view NEWMEMBERJOINED = "NEWMEMBERJOINED";
// Its text takes {AllianceName} from the alliance still held when the banner is composed, not from
// the server's message.
inline constexpr std::string_view ALLIANCEDISBANDED = "ALLIANCEDISBANDED";
// Used when the player leaves; its text gets no parameters.
inline constexpr std::string_view QUITALLIANCE = "QUITALLIANCE";
// Told to the player who was removed, with {AllianceName}. The remaining members get ALLYKICKED
// instead.
inline constexpr std::string_view EXCLUDED = "EXCLUDED";
// Here {MemberName} is the member who was removed and {PlayerName} the one who removed them.
inline constexpr std::string_view ALLYKICKED = "ALLYKICKED";
// Serves any change of the player's role, whichever way it goes. {n} is the new role as a number
// and {TagAndPlayerName} the name of the member who changed it.
inline constexpr std::string_view PROMOTED = "PROMOTED";
// Serves two messages: the answer to a request for help, which uses the whole row, and a single
// help given, which uses only the text.
inline constexpr std::string_view HELPSENT = "HELPSENT";
// Its title heads the banner for every kind of offered help, so a change to it shows on the texts
// of HELPSENT, HELPALLSENT and HELPALLRECEIVED as well. Its own text names the helper and the
// player's task.
inline constexpr std::string_view HELPRECEIVED = "HELPRECEIVED";
// Only the text of this row is used, without parameters.
inline constexpr std::string_view HELPALLSENT = "HELPALLSENT";
// Only the text is used, with the helper as {PlayerName}; unlike HELPRECEIVED it names no task.
inline constexpr std::string_view HELPALLRECEIVED = "HELPALLRECEIVED";

// Events, actions, mail and rewards
inline constexpr std::string_view EVENTBEGUN = "EVENTBEGUN";
inline constexpr std::string_view EVENTENDINGSOON = "EVENTENDINGSOON";
inline constexpr std::string_view EVENTPRIZE = "EVENTPRIZE";
inline constexpr std::string_view EVENTLEADERBOARDPRIZE = "EVENTLEADERBOARDPRIZE";
inline constexpr std::string_view HEROLEVELUP = "HEROLEVELUP";
inline constexpr std::string_view CRAFTINGCOMPLETED = "CRAFTINGCOMPLETED";
inline constexpr std::string_view MAILSENT = "MAILSENT";
inline constexpr std::string_view ACHIEVEMENTCOMPLETE = "ACHIEVEMENTCOMPLETE";
inline constexpr std::string_view REWARDCOLLECTED = "REWARDCOLLECTED";

// The eternal flame and the timed gift
inline constexpr std::string_view FLAMEREWARDCOLLECTED = "FLAMEREWARDCOLLECTED";
inline constexpr std::string_view ETERNALFLAMEWEAK = "ETERNALFLAMEWEAK";
inline constexpr std::string_view ETERNALFLAMESOONDEAD = "ETERNALFLAMESOONDEAD";
inline constexpr std::string_view TIMEDGIFTREWARDCOLLECTED = "TIMEDGIFTREWARDCOLLECTED";
inline constexpr std::string_view TIMEDGIFTINWAITING = "TIMEDGIFTINWAITING";

// Resource shipments
inline constexpr std::string_view TRADEFLEETLEAVESSENDER = "TRADEFLEETLEAVESSENDER";
inline constexpr std::string_view TRADEFLEETARRIVESSENDER = "TRADEFLEETARRIVESSENDER";
inline constexpr std::string_view TRADEFLEETLEAVESRECEIVER = "TRADEFLEETLEAVESRECEIVER";
inline constexpr std::string_view TRADEFLEETARRIVESRECEIVER = "TRADEFLEETARRIVESRECEIVER";

// Reserved: nothing raises these
inline constexpr std::string_view NOTENOUGHRSSTRAINHEAL = "NOTENOUGHRSSTRAINHEAL";
// An id of its own with its own row; the suffix has no meaning to the lookup.
inline constexpr std::string_view NOTENOUGHRSSTRAINHEAL_2 = "NOTENOUGHRSSTRAINHEAL_2";
inline constexpr std::string_view INVITATIONSENT = "INVITATIONSENT";
inline constexpr std::string_view ALLIANCEMEMBERLEFT = "ALLIANCEMEMBERLEFT";
inline constexpr std::string_view TROOPREPORT = "TROOPREPORT";
inline constexpr std::string_view LEADERRALLYCANCELLED = "LEADERRALLYCANCELLED";
inline constexpr std::string_view HEROICRALLYCANCELLED = "HEROICRALLYCANCELLED";
inline constexpr std::string_view REINFORCINGARRIVED = "REINFORCINGARRIVED";
inline constexpr std::string_view REINFORCINGFAILURE = "REINFORCINGFAILURE";
inline constexpr std::string_view ANCHORAGEFAILURE = "ANCHORAGEFAILURE";
inline constexpr std::string_view FAILUREREACHINGTILE = "FAILUREREACHINGTILE";
inline constexpr std::string_view RETURNINGHEROALONE = "RETURNINGHEROALONE";
inline constexpr std::string_view REINFORCEMENTSRECALLEDBYOWNER = "REINFORCEMENTSRECALLEDBYOWNER";
inline constexpr std::string_view GIFTCLAIMED = "GIFTCLAIMED";

}  // namespace tidecrown::NotificationConst
