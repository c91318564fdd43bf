// The game: the title screen in a real window, on the desktop's event loop.
//   mofurin [--mute] [--port N] [--data-dir DIR]
//     --mute: no music and no effects; no audio device is opened.
//     --port N: the network bout's port on both machines (1001).
//     --data-dir DIR: the player's files (kiro.txt, replays/) live in DIR.
//     --replay FILE: plays the bout recorded in FILE, then ends.
//     --language ja|en: the game's language for this run (the settings
//       screen's choice, else the desktop's language, when not given).
//     --meeting-place URL, --relay URL: the servers of internet bouts for
//       this run (mqtt://HOST[:PORT], turn://USER:PASSWORD@HOST[:PORT]).

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/Protocol.h"
#include "persist/LanguageSetting.h"
#include "platform/GameFolders.h"
#include "platform/InternetServers.h"
#include "platform/Language.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/ToolkitLanguage.h"
#include "screens/Game.h"
#include "screens/Replays.h"

namespace {

using namespace mofurin;

void complain(const QString& text) { std::fprintf(stderr, "mofurin: %s\n", qPrintable(text)); }

// The player's data folder, made on the first start. A folder the player
// chose must work; when the default one cannot be made the game still runs,
// and only its hall of fame goes unkept, as in any folder the player cannot
// write into.
bool prepareFolders(const platform::GameFolders& folders, bool chosen) {
  if (const std::optional<QString> problem = platform::prepareWorkingFolder(folders)) {
    complain(*problem);
    return !chosen;
  }
  return true;
}

struct GameOptions {
  platform::GameFolders folders;
  quint16 port = kLinkPort;
  bool muted = false;
  QString replayFile;                          // empty: the game starts at its title
  QString language;                            // empty: as the player chose, else as the desktop speaks
  std::optional<QString> meetingPlace, relay;  // for this run, instead of the settings'
};

class CommandLine {
 public:
  CommandLine() {
    parser_.setApplicationDescription(QStringLiteral("Raise a small fighter and win a turn-based tournament."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(port_);
    parser_.addOption(mute_);
    parser_.addOption(dataDir_);
    parser_.addOption(replay_);
    parser_.addOption(language_);
    parser_.addOption(meetingPlace_);
    parser_.addOption(relay_);
  }

  // --help and --version answer before any window exists, so they work
  // without a display, and so does a mistyped option. Everything else waits
  // for the window system, which takes its own options (-platform, -style)
  // off the command line first.
  void answerHelpOrVersion(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser_.parse(arguments);
    const bool mistaken = !parsed && !isOnlyToolkitOptions(parser_.unknownOptionNames());
    const bool asked = parsed && (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("version")));
    if (!mistaken && !asked) return;
    // Only an answer needs an application (for the program's name); a game
    // that starts makes its own at once.
    QCoreApplication commandLine(argc, argv);
    if (mistaken) {
      complain(parser_.errorText());
      parser_.showHelp(2);
    }
    parser_.process(commandLine);
  }

  // Ends the process with a message when something is wrong.
  GameOptions read(const QCoreApplication& app) {
    parser_.process(app);
    GameOptions options;
    bool portOk = false;
    options.port = parser_.value(port_).toUShort(&portOk);
    if (!portOk || options.port == 0) {
      complain(QStringLiteral("--port needs a port number from 1 to 65535"));
      std::exit(2);
    }
    options.muted = parser_.isSet(mute_);
    options.replayFile = parser_.value(replay_);
    options.language = parser_.value(language_);
    if (!options.language.isEmpty() && !platform::languageFromCode(options.language)) {
      complain(QStringLiteral("--language needs ja or en"));
      std::exit(2);
    }
    if (parser_.isSet(meetingPlace_)) {
      options.meetingPlace = parser_.value(meetingPlace_);
      if (!platform::readMeetingPlace(*options.meetingPlace)) {
        complain(QStringLiteral("--meeting-place needs mqtt://HOST[:PORT]"));
        std::exit(2);
      }
    }
    if (parser_.isSet(relay_)) {
      options.relay = parser_.value(relay_);
      if (!platform::readRelay(*options.relay)) {
        complain(QStringLiteral("--relay needs turn://USER:PASSWORD@HOST[:PORT]"));
        std::exit(2);
      }
    }
    options.folders = platform::findGameFolders(QCoreApplication::applicationDirPath(), parser_.value(dataDir_));
    if (!QFileInfo(options.folders.pictures()).isDir()) {
      complain(QStringLiteral("the game's pictures are not in %1; is the game installed whole?")
                   .arg(options.folders.assets));
      std::exit(1);
    }
    if (!prepareFolders(options.folders, parser_.isSet(dataDir_))) std::exit(2);
    return options;
  }

 private:
  // The window system's own options come in one dash (-platform, -style),
  // which reads here as a run of one-letter options; a long option of ours
  // that is unknown, or a value missing, is the player's mistake.
  static bool isOnlyToolkitOptions(const QStringList& unknown) {
    return !unknown.isEmpty() &&
           std::all_of(unknown.begin(), unknown.end(), [](const QString& n) { return n.size() == 1; });
  }

  QCommandLineParser parser_;
  const QCommandLineOption port_{QStringLiteral("port"),
                                 QStringLiteral("The network bout's port on both machines (default 1001)."),
                                 QStringLiteral("N"), QString::number(kLinkPort)};
  const QCommandLineOption mute_{QStringLiteral("mute"), QStringLiteral("No music and no sound effects.")};
  const QCommandLineOption dataDir_{
      QStringLiteral("data-dir"),
      QStringLiteral("Keep the player's files (the hall of fame) in DIR, made if missing. Default: "
                     "$XDG_DATA_HOME/mofurin (~/.local/share/mofurin) for the installed game, the "
                     "current folder for the game in its build folder."),
      QStringLiteral("DIR")};
  const QCommandLineOption language_{
      QStringLiteral("language"),
      QStringLiteral("Show the game in LANG for this run: ja (Japanese) or en (English). Default: the language "
                     "chosen on the settings screen, else English when the desktop speaks English, else Japanese."),
      QStringLiteral("LANG")};
  const QCommandLineOption meetingPlace_{
      QStringLiteral("meeting-place"),
      QStringLiteral("Meet friends for internet bouts at the MQTT broker URL (mqtt://HOST[:PORT]) for this run."),
      QStringLiteral("URL")};
  const QCommandLineOption relay_{
      QStringLiteral("relay"),
      QStringLiteral("Find the way to friends and relay when there is none through the STUN and TURN server URL "
                     "(turn://USER:PASSWORD@HOST[:PORT]) for this run."),
      QStringLiteral("URL")};
  const QCommandLineOption replay_{QStringLiteral("replay"),
                                   QStringLiteral("Play the bout recorded in FILE (a .replay file), then end."),
                                   QStringLiteral("FILE")};
};

// fontconfig reads its settings and the caches of the desktop's fonts,
// which the first window needs, in the time the processors have spare while
// Qt connects to the window system (mostly a wait for the X server): a
// thread of normal priority would take the processor from Qt at once.
// finish() lets it end at normal priority, before Qt asks for a font.
class FontconfigInSpareTime {
 public:
  FontconfigInSpareTime() {
    pthread_attr_t spare;
    pthread_attr_init(&spare);
    pthread_attr_setinheritsched(&spare, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&spare, SCHED_IDLE);
    const sched_param none{};
    pthread_attr_setschedparam(&spare, &none);
    started_ = pthread_create(&thread_, &spare, &readSettings, nullptr) == 0;
    pthread_attr_destroy(&spare);
  }
  ~FontconfigInSpareTime() { finish(); }
  FontconfigInSpareTime(const FontconfigInSpareTime&) = delete;
  FontconfigInSpareTime& operator=(const FontconfigInSpareTime&) = delete;

  void finish() {
    if (!started_) return;
    started_ = false;
    const sched_param normal{};
    pthread_setschedparam(thread_, SCHED_OTHER, &normal);
    pthread_join(thread_, nullptr);
  }

 private:
  static void* readSettings(void*) {
    FcInit();
    return nullptr;
  }

  pthread_t thread_{};
  bool started_ = false;
};

// The game's language: --language for this run, else the player's choice on
// the settings screen, else (a first start) the desktop's.
platform::Language chooseLanguage(const QString& option, const QString& settingsFile) {
  if (const auto chosen = platform::languageFromCode(option)) return *chosen;
  if (const auto kept = platform::languageFromCode(LoadLanguageSetting(settingsFile))) return *kept;
  return platform::desktopLanguage();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("mofurin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MOFURIN_VERSION));
  CommandLine commandLine;
  commandLine.answerHelpOrVersion(argc, argv);

  FontconfigInSpareTime fontconfig;
  QApplication app(argc, argv);
  fontconfig.finish();
  QGuiApplication::setDesktopFileName(QStringLiteral("example.mofurin.MofurinGP"));
  QApplication::setQuitOnLastWindowClosed(false);  // the screens decide when the game ends
  const GameOptions options = commandLine.read(app);
  // The game's own picture, not the desktop's icon theme: looking there
  // costs the start some milliseconds for the same picture.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(
      platform::readPicture(QDir(options.folders.pictures()).filePath(QStringLiteral("icon.png"))))));
  platform::applyGameLook();
  platform::QtClock clock;
  platform::QtPlatform platform(clock, options.folders);
  if (options.muted) platform.mute();
  platform::useLanguage(chooseLanguage(options.language, platform.settingsFile()));
  if (!platform::loadToolkitTexts(platform::languageCode(platform::currentLanguage()))) {
    complain(QStringLiteral("Qt's Japanese texts are not installed"));
  }
  // Task bars and window switchers show "caption — モフリンＧＰ"; the screens'
  // own captions stay as they are.
  QGuiApplication::setApplicationDisplayName(platform::appTitle());
  Game ctx(platform);
  ctx.link.port = options.port;
  if (options.meetingPlace) ctx.internet.meetingPlace = *options.meetingPlace;
  if (options.relay) ctx.internet.relay = *options.relay;
  // The desktop's logout asks as the close box does; a "No" cancels it.
  QObject::connect(
      &app, &QGuiApplication::commitDataRequest, &app,
      [&ctx](QSessionManager& session) {
        if (session.allowsInteraction() && !ctx.playerMayEnd()) session.cancel();
        session.release();
      },
      Qt::DirectConnection);
  // However the toolkit is told to quit (the logout above), a bout in
  // progress is kept and the other machine told, as at every end.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&ctx] { ctx.end(); });
  if (options.replayFile.isEmpty()) {
    ctx.start();
  } else if (!watchReplay(ctx, options.replayFile, nullptr)) {
    return 1;  // the message box has said why
  }
  return QApplication::exec();
}
