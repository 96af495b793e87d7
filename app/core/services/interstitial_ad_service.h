#pragma once

// Full-screen advertisements between pages. The desktop build loads none, so both operations
// return at once and do nothing; the quiz still calls them where an ad would go.
class InterstitialAdService {
public:
    void preload() { ++m_preloadCalls; }
    void showIfReady() { ++m_showCalls; }

    int preloadCalls() const { return m_preloadCalls; }
    int showCalls() const { return m_showCalls; }

private:
    int m_preloadCalls = 0;
    int m_showCalls = 0;
};
