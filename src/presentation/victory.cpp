#include "presentation/victory.hpp"

#include <cmath>

#include "machine/raster.hpp"
#include "presentation/victory_picture.hpp"

namespace wh {
namespace {

// A colour as the whole number lrint makes of it, without a call into the maths library for
// the small whole numbers it holds.
int wholeColour(float colour) {
  return roundsIntoRange(colour) ? roundInRange(colour) : static_cast<int>(std::lrint(colour));
}

void scatterPlume(ParticleField& p, Services& services) {
  for (int i = 1; i <= kParticleCount; ++i) {
    p.particleX[i] = 32.0f * services.nextRandom() - 16.0f;
    p.particleY[i] = 32.0f * services.nextRandom();
    p.particleColour[i] = 2.0f;
  }
}

// Each particle climbs a row and narrows toward column 100, is drawn, and may start again.
void raisePlume(ParticleField& p, Services& services) {
  for (int i = 1; i <= kParticleCount; ++i) {
    p.particleY[i] = p.particleY[i] - 1.0f;
    p.particleX[i] = p.particleX[i] / (services.nextRandom() * 0.1f + 1.0f);
    services.plotPoint(100.0f + p.particleX[i], 30.0f + p.particleY[i],
                       wholeColour(p.particleColour[i]));
    if (services.nextRandom() * -20.0f > p.particleY[i]) respawnParticle(p, i, services);
  }
}

void drawMessageAndPicture(Services& services) {
  services.printText("VAZIv destroyed");
  services.newLine();
  for (const PictureSegment& s : kVictoryPicture) {
    services.drawLine(2.0f * s.x1 - 500.0f, 2.0f * s.y1 - 400.0f, 2.0f * s.x2 - 500.0f,
                      2.0f * s.y2 - 400.0f, 2);
  }
}

}  // namespace

void respawnParticle(ParticleField& p, int i, Services& services) {
  p.particleX[i] = 32.0f * services.nextRandom() - 16.0f;
  p.particleY[i] = 5.0f * services.nextRandom() + 32.0f;
  p.particleColour[i] = 2.0f;
}

void playVictory(ParticleField& particles, Services& services, VictoryWatcher* watcher) {
  if (watcher) watcher->victoryBegins();
  services.clearScreen();
  scatterPlume(particles, services);
  for (;;) {
    raisePlume(particles, services);
    // The plume is drawn and cleared again within microseconds; show it now, over the last
    // cycle's message and picture, so that it is what the player sees through the tick wait.
    services.present();
    services.clearScreen();
    drawMessageAndPicture(services);
    const float t0 = services.secondsNow();
    services.waitForClockPast(t0 + 0.01f);
    const Key key = services.pollKey();
    if (watcher) watcher->victoryCycleEnded(key);
    if (key == keys::kEsc) services.endProgram(Ending::Victory);
  }
}

}  // namespace wh
