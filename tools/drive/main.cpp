// mofurin-drive [--qt] [--mute] [--port N] [--data-dir DIR] [--language ja|en]
//   [--meeting-place URL] [--relay URL] [SCRIPT]: plays
// the game from a script of player actions and prints what happens, one
// event a line. With --qt the game runs in real windows and real time with
// its real sound, which --mute silences. The driver finds the game's files
// as the game does, so beside an installed game it plays that game's assets
// and keeps kiro.txt in the player's data folder (or DIR). It speaks
// Japanese whatever the machine's locale, unless --language (or the script's
// "language" command) says otherwise.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "net/Protocol.h"
#include "platform/GameFolders.h"
#include "platform/InternetServers.h"
#include "platform/Language.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/VirtualClock.h"
#include "platform/qt/QtPlatform.h"
#include "screens/Game.h"
#include "tools/drive/Driver.h"

namespace {

using namespace mofurin;

void printLine(const QString& line) {
  const QByteArray bytes = Driver::escape(line).toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class RealTime : public TimeControl {
 public:
  explicit RealTime(platform::Clock& clock) : clock_(clock) {}
  void wait(qint64 ms) override {
    clock_.wake();  // the script's commands changed the game outside the event loop
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  bool until(const std::function<bool()>& done, qint64 maxMs) override {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
      if (elapsed.elapsed() >= maxMs) return false;
      wait(10);
    }
    return true;
  }
  void settle() override {
    clock_.wake();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

 private:
  platform::Clock& clock_;
};

// Where the script's lines come from: a file read whole, or standard input
// read a line at a time, so another program can play the game step by step.
using LineSource = std::function<std::optional<QString>()>;

std::optional<LineSource> openScript(const QString& path) {
  if (path.isEmpty()) {
    return LineSource([]() -> std::optional<QString> {
      std::string line;
      if (!std::getline(std::cin, line)) return std::nullopt;
      return QString::fromStdString(line);
    });
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  auto lines = std::make_shared<QStringList>(QString::fromUtf8(file.readAll()).split(u'\n'));
  return LineSource([lines]() -> std::optional<QString> {
    if (lines->isEmpty()) return std::nullopt;
    return lines->takeFirst();
  });
}

int play(Driver& driver, const LineSource& nextLine) {
  while (const std::optional<QString> line = nextLine()) {
    if (const std::optional<int> status = driver.runLine(*line)) return *status;
  }
  return 0;
}

struct Options {
  bool withWindows = false;
  bool muted = false;
  quint16 port = kLinkPort;
  QString dataDir;
  QString scriptPath;
  platform::Language language = platform::Language::Japanese;
  std::optional<QString> meetingPlace, relay;  // the servers of internet bouts for this run
};

void useServers(GameContext& ctx, const Options& options) {
  if (options.meetingPlace) ctx.internet.meetingPlace = *options.meetingPlace;
  if (options.relay) ctx.internet.relay = *options.relay;
}

int runHeadless(const LineSource& script, const Options& options, const platform::GameFolders& folders) {
  platform::VirtualClock clock;
  platform::HeadlessPlatform platform(clock, folders.assets, folders.working);
  platform.setTracer(printLine);
  // The link to another machine is real TCP even without windows, from the
  // same module as the game's.
  platform.setNetwork(platform::lanNetwork(folders.modules));
  Game ctx(platform);
  ctx.link.port = options.port;
  useServers(ctx, options);
  VirtualTime time(platform.virtualClock(),
                   [&platform, &ctx] { return platform.network().busy() || ctx.networkBout.throughInternet(); });
  Driver driver(ctx, platform.scriptedDialogs(), time, printLine);
  driver.onSeed = [&platform](quint32 seed) { platform.setSeedBase(seed); };
  ctx.start();
  time.settle();
  return play(driver, script);
}

int runWithWindows(const LineSource& script, const Options& options, const platform::GameFolders& folders) {
  platform::applyGameLook();
  platform::ScriptedDialogs dialogs(printLine);
  platform::QtClock clock;
  platform::QtPlatform platform(clock, folders, &dialogs);
  // The player's own settings stay as they are: the driver keeps its own.
  platform.setSettingsFile(QDir(folders.working).filePath(platform::kSettingsFileName));
  if (options.muted) platform.mute();
  platform.setTracer(printLine);
  Game ctx(platform);
  ctx.link.port = options.port;
  useServers(ctx, options);
  RealTime time(clock);
  Driver driver(ctx, dialogs, time, printLine);
  driver.onSeed = [&platform](quint32 seed) { platform.setSeedBase(seed); };
  driver.shot = [&platform](const QString& file, platform::Form* form) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QWidget* window = form ? platform.windowOf(*form) : platform.frontWindow();
    return window && window->grab().save(file, "PNG");
  };
  ctx.start();
  time.settle();
  return play(driver, script);
}

// The options, or the exit status when they are wrong or only ask for help.
std::variant<Options, int> readOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--qt")) {
      options.withWindows = true;
    } else if (arg == QLatin1String("--mute")) {
      options.muted = true;
    } else if (arg == QLatin1String("--port") && i + 1 < argc) {
      bool ok = false;
      options.port = QString::fromLocal8Bit(argv[++i]).toUShort(&ok);
      if (!ok || options.port == 0) {
        printLine(QStringLiteral("error: --port needs a port number from 1 to 65535"));
        return 2;
      }
    } else if (arg == QLatin1String("--data-dir") && i + 1 < argc) {
      options.dataDir = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == QLatin1String("--language") && i + 1 < argc) {
      const auto language = platform::languageFromCode(QString::fromLocal8Bit(argv[++i]));
      if (!language) {
        printLine(QStringLiteral("error: --language needs ja or en"));
        return 2;
      }
      options.language = *language;
    } else if (arg == QLatin1String("--meeting-place") && i + 1 < argc) {
      options.meetingPlace = QString::fromLocal8Bit(argv[++i]);
      if (!platform::readMeetingPlace(*options.meetingPlace)) {
        printLine(QStringLiteral("error: --meeting-place needs mqtt://HOST[:PORT]"));
        return 2;
      }
    } else if (arg == QLatin1String("--relay") && i + 1 < argc) {
      options.relay = QString::fromLocal8Bit(argv[++i]);
      if (!platform::readRelay(*options.relay)) {
        printLine(QStringLiteral("error: --relay needs turn://USER:PASSWORD@HOST[:PORT]"));
        return 2;
      }
    } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::puts(
          "usage: mofurin-drive [--qt] [--mute] [--port N] [--data-dir DIR] [--language ja|en] "
          "[--meeting-place URL] [--relay URL] [SCRIPT]");
      return 0;
    } else {
      options.scriptPath = arg;
    }
  }
  return options;
}

int run(const Options& options) {
  if (!platform::useLanguage(options.language)) {
    printLine(QStringLiteral("error: the English texts cannot be loaded"));
    return 2;
  }
  const platform::GameFolders folders =
      platform::findGameFolders(QCoreApplication::applicationDirPath(), options.dataDir);
  if (const std::optional<QString> problem = platform::prepareWorkingFolder(folders)) {
    printLine(QStringLiteral("error: %1").arg(*problem));
    return 2;
  }
  const std::optional<LineSource> script = openScript(options.scriptPath);
  if (!script) {
    printLine(QStringLiteral("error: cannot read the script %1").arg(options.scriptPath));
    return 2;
  }
  return options.withWindows ? runWithWindows(*script, options, folders) : runHeadless(*script, options, folders);
}

}  // namespace

int main(int argc, char** argv) {
  const std::variant<Options, int> options = readOptions(argc, argv);
  if (const int* status = std::get_if<int>(&options)) return *status;
  const Options& chosen = std::get<Options>(options);
  if (chosen.withWindows) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return run(chosen);
  }
  QCoreApplication app(argc, argv);
  return run(chosen);
}
