#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/Transport.h"

// What the game knows of internet bouts without their libraries: the
// servers' addresses, how an invitation code is spelt, and where the link
// itself comes from. The link (ICE, the meeting place's client, the sealing)
// lives in a module of its own, loaded on the first internet bout: linked
// into the program it would load some thirty libraries at every start.
namespace mofurin::platform {

// Where a link through home routers learns this machine's outside address
// (STUN) and, when no direct way exists, has its bytes relayed (TURN).
struct IceServers {
  QString stunHost;  // an IP address (a name is looked up before); empty: none
  quint16 stunPort = 3478;
  QString turnHost;  // an IP address; empty: none
  quint16 turnPort = 3478;
  QString turnUser, turnPassword;
  // The addresses of this machine to gather on; none: all of them. (The
  // tests keep their links on the loopback.)
  QStringList localAddresses;
};

// The servers of internet bouts, as the settings or the command line give
// them: the meeting place (mqtt://HOST[:PORT]) and the relay
// (turn://USER:PASSWORD@HOST[:PORT], which also answers STUN).
struct InternetServers {
  QString meetingPlace;
  QString relay;
  int invitationMs = 10 * 60 * 1000;  // how long a code is good
  int meetingPlaceMs = 10 * 1000;     // how long the meeting place may take to answer
};

struct MeetingPlaceAddress {
  QString host;
  quint16 port = 1883;
};
// Nothing for a URL that is not one of its kind.
std::optional<MeetingPlaceAddress> readMeetingPlace(const QString& url);
std::optional<IceServers> readRelay(const QString& url);

// An invitation code's spelling: 80 random bits as sixteen characters of
// Crockford's base32 and one check character, in groups of four
// ("7K2M-9QXD-4H1F-ZP3R-A"). No I, L, O or U, so nothing read aloud is
// mistaken.
namespace invitation {
constexpr int kRandomBytes = 10;
constexpr int kCharacters = kRandomBytes * 8 / 5;  // and the check character
constexpr int kGroup = 4;
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// A character's value as a player may type it (either case; I and L read
// as 1, O as 0); -1 for one that is in no code.
int valueOf(QChar c);
// What counts of a typed code, also as a Japanese input method gives it
// (full-width forms, long sound marks, ideographic spaces): no dash or
// space does.
QString withoutDashesAndSpaces(const QString& typed);
// Whether a player meant a code, right or mistyped, rather than an address:
// about the code's length in letters and digits, and no dot or colon.
bool looksLikeCode(const QString& typed);
}  // namespace invitation

// A link to a friend anywhere, made by an invitation, from the internet
// module. Without the module the link fails at once as Problem::ModuleMissing.
std::unique_ptr<Transport> invitedLink(const InternetServers& servers);

// The module's one entry: a new link on the servers given. Its name carries
// the version of what crosses between the program and the module (these
// structures and Transport), so a module built before a change to them is
// not taken: change the number with them.
#define MOFURIN_INTERNET_ENTRY_FUNCTION mofurin_invited_link_2
#define MOFURIN_NAME_OF(f) MOFURIN_NAME_OF_(f)
#define MOFURIN_NAME_OF_(f) #f
#define MOFURIN_INTERNET_ENTRY MOFURIN_NAME_OF(MOFURIN_INTERNET_ENTRY_FUNCTION)
using InternetEntry = Transport* (*)(const InternetServers& servers);

}  // namespace mofurin::platform
