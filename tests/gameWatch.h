#pragma once
// What a long headless game goes through, seen from outside, frame by frame:
// new games and how they came, level builds of each kind, deaths, allies won,
// planets visited, Kivora starts and what started them, the most bodies. For
// the programs that drive a game for long and report what they reached.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "globals.h"
#include "ofApp.h"

namespace gameTest {

struct GameEvents {
  uint64_t frames = 0, gameTicks = 0;
  uint64_t newGames = 0, countdownRestarts = 0;
  uint64_t systems = 0, newAreas = 0, homeReturns = 0;
  uint64_t shipDeaths = 0, revivals = 0;
  uint64_t alliesWon = 0, planetsVisited = 0;
  // Kivora starts by the event of the same game tick that is taken to have
  // started them: a level build, an ally won, a planet visited, else a fight.
  uint64_t kivoraStarts = 0, kivoraAtStar = 0, kivoraAtAlly = 0, kivoraAtPlanet = 0;
  size_t mostBodies = 0, mostExploding = 0;
  float farthestDrift = 0;
  // Stars that died on the world's very bound, where the motion rule kills.
  uint64_t starsLostOnTheEdge = 0;

  uint64_t spaceRestarts() const { return newGames - countdownRestarts; }

  std::string describe() const {
    auto n = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    char s[768];
    std::snprintf(s, sizeof s,
                  "%llu game ticks in %llu frames; %llu new games (%llu by space, %llu by the "
                  "countdown); level builds: %llu systems, %llu new areas, %llu returns home; %llu "
                  "ship deaths, %llu revivals; %llu allies won, %llu planets visited; %llu Kivora "
                  "starts (%llu at a star, %llu at an ally, %llu at a planet); at most %zu bodies, "
                  "%zu exploding; farthest drift %.0f px; %llu stars lost on the world's edge",
                  n(gameTicks), n(frames), n(newGames), n(spaceRestarts()), n(countdownRestarts),
                  n(systems), n(newAreas), n(homeReturns), n(shipDeaths), n(revivals), n(alliesWon),
                  n(planetsVisited), n(kivoraStarts), n(kivoraAtStar), n(kivoraAtAlly),
                  n(kivoraAtPlanet), mostBodies, mostExploding, static_cast<double>(farthestDrift),
                  n(starsLostOnTheEdge));
    return s;
  }
};

class GameWatch {
public:
  // Call right before a frame of the kit's loop runs on app.
  void before(const ofApp& app) {
    seed_ = globalData::gameSeed;
    destroyed_ = app.shipDestroyed;
    dead_ = ship(app).dead;
    down_ = shipDown(app);
    kivora_ = app.kivoraTimer;
    returnTimer_ = globalData::globalReturnTimer;
    ticksDue_ = nextTrigger;
    recruited_ = count(app, [](const tavEntityClass& b) { return b.recruited; });
    visited_ = count(app, [](const tavEntityClass& b) { return b.kind == -3 && b.explored; });
  }

  // Call right after that frame.
  void after(const ofApp& app) {
    ++e_.frames;
    ticked_ = nextTrigger != ticksDue_;
    e_.gameTicks += ticked_;
    newGame_ = globalData::gameSeed != seed_ || (destroyed_ && !app.shipDestroyed);
    if (newGame_) {
      ++e_.newGames;
      e_.countdownRestarts += returnTimer_ == 0 && globalData::globalReturnTimer == 300;
    }
    e_.revivals += !newGame_ && down_ && !shipDown(app);
    e_.shipDeaths += !dead_ && ship(app).dead;

    // A build inside this tick's contacts leaves the grace timer full.
    built_ = ticked_ && app.graceTimer == app.graceDuration;
    if (built_) {
      if (!globalData::gameinGalaxyMode) {
        ++e_.systems;
      } else if (app.storedScrollX == 0 && app.storedScrollY == 0) {
        ++e_.newAreas;
      } else {
        ++e_.homeReturns;
      }
    }
    const size_t recruited = count(app, [](const tavEntityClass& b) { return b.recruited; });
    const size_t visited =
        count(app, [](const tavEntityClass& b) { return b.kind == -3 && b.explored; });
    const bool won = !newGame_ && recruited > recruited_;
    const bool visit = !newGame_ && !built_ && visited > visited_;
    e_.alliesWon += won ? recruited - recruited_ : 0;
    e_.planetsVisited += visit ? visited - visited_ : 0;
    if (app.kivoraTimer > kivora_) {
      ++e_.kivoraStarts;
      e_.kivoraAtStar += built_;
      e_.kivoraAtAlly += !built_ && won;
      e_.kivoraAtPlanet += !built_ && !won && visit;
    }

    e_.mostBodies = std::max(e_.mostBodies, app.entities.size());
    e_.mostExploding =
        std::max(e_.mostExploding, count(app, [](const tavEntityClass& b) { return b.exploding; }));
    e_.farthestDrift = std::max(e_.farthestDrift,
                                std::max(std::abs(app.storedScrollX), std::abs(app.storedScrollY)));
    // A body's death counter is 99 right after the push that killed it.
    if (ticked_) {
      e_.starsLostOnTheEdge += count(app, [](const tavEntityClass& b) {
        return b.kind == -2 && b.dead && b.deathCounter == 99;
      });
    }
  }

  const GameEvents& events() const { return e_; }
  // Of the last frame watched.
  bool ticked() const { return ticked_; }
  bool newGame() const { return newGame_; }
  // A level built inside the contacts of the last frame's game tick.
  bool built() const { return built_; }

  static const tavEntityClass& ship(const ofApp& app) { return app.entities[0]; }
  static bool shipDown(const ofApp& app) { return ship(app).hitPoints <= 0 || ship(app).dead; }

private:
  GameEvents e_;
  int64_t seed_ = 0;
  bool destroyed_ = false, dead_ = false, down_ = false;
  int kivora_ = 0, returnTimer_ = 0;
  float ticksDue_ = 0;
  size_t recruited_ = 0, visited_ = 0;
  bool ticked_ = false, newGame_ = false, built_ = false;

  template <class Test>
  static size_t count(const ofApp& app, Test test) {
    return static_cast<size_t>(std::count_if(app.entities.begin(), app.entities.end(), test));
  }
};

}  // namespace gameTest
