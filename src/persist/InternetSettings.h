#pragma once

#include <QString>

namespace mofurin {

// The servers of internet bouts the player set on the settings screen, kept
// in the same settings file as the sound: the meeting place
// (mqtt://HOST[:PORT]) and the relay (turn://USER:PASSWORD@HOST[:PORT]).
// Empty when none was set.
struct InternetSettings {
  QString meetingPlace;
  QString relay;
};

InternetSettings LoadInternetSettings(const QString& path);
// False when it could not be kept.
bool SaveInternetSettings(const InternetSettings& settings, const QString& path);

}  // namespace mofurin
