#pragma once

#include <QString>
#include <memory>

#include "platform/Transport.h"
#include "platform/ice/IceLink.h"
#include "platform/ice/MeetingPlace.h"

namespace mofurin::platform {

// The servers of internet bouts, as the settings or the command line give
// them: the meeting place (mqtt://HOST[:PORT]) and the relay
// (turn://USER:PASSWORD@HOST[:PORT], which also answers STUN).
struct InternetServers {
  QString meetingPlace;
  QString relay;
  int invitationMs = 10 * 60 * 1000;  // how long a code is good
};
// The relay's URL as ICE servers; nothing for a URL that is not one.
std::optional<IceServers> readRelay(const QString& url);

// A link to a friend anywhere, made by an invitation: the host's listen()
// opens a room at the meeting place under the code's topic and hands out
// the code; the guest's connect(code) leaves a sealed offer there (its key
// and its ICE description), the host answers the same way, and ICE finds a
// way between the two, directly or through the relay. The stream is sealed
// with keys only the two hold. An invitation serves one bout, for ten
// minutes.
std::unique_ptr<Transport> invitedLink(const InternetServers& servers);

}  // namespace mofurin::platform
