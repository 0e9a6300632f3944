/*
 * Exercises the analytics in two ways: a timed script reports scene, tool and step use to
 * AnalyticsManager, and a component fills lists with made-up records. AddRandomBatch draws values
 * from one MultipleDatas and passes them to AddAction and AddTool, which append a record, hand it
 * to a controller and log it. MultipleDatas keeps its dates as day numbers, so a random day is one
 * integer draw. The controllers must exist before a record is added, so Awake calls
 * NewControllers.
 */
#include "services/analytics/AnalyticsUser.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"
#include "services/AnalyticsManager.h"
#include "services/crypto/Util.h"

namespace tomo {

TOMO_REGISTER(AnalyticsManagerUser, eng::Behaviour, fields(finished))
TOMO_REGISTER(AnalyticsUser, eng::Behaviour, fields(fromDate, toDate, batchSize), caps((batchSize, AnalyticsUser::kMostBatch)))

void AnalyticsManagerUser::Start() { StartRoutine(Run()); }

// The waits suspend the routine without blocking, so finished turns true about 3.5 seconds (0.2 +
// 1.6 + 1.7) after the start.
eng::Routine AnalyticsManagerUser::Run() {
    AnalyticsManager::OnSelectScene("FirstScene");
    AnalyticsManager::OnUseTool(ToolType::FreeAnnotation);
    AnalyticsManager::OnUseTool(ToolType::TextAnnotation);
    AnalyticsManager::OnSelectStep("Step1", StepSelectType::Navigation);
    co_await eng::Seconds(0.2f);
    AnalyticsManager::OnSelectStep("Step2", StepSelectType::Navigation);
    co_await eng::Seconds(1.6f);
    AnalyticsManager::OnSelectStep("Step10", StepSelectType::DirectClick);
    co_await eng::Seconds(1.7f);
    finished = true;
}

namespace {

// 1 January of year 1 is day 0. For 1 March of year 4 the sum is 3 * 365 + 31 + 29 + 0 = 1155.
int DayNumber(const eng::DateTime& t) {
    int days = 0;
    for (int y = 1; y < t.year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    for (int m = 1; m < t.month; ++m) days += eng::DateTime::DaysInMonth(t.year, m);
    return days + t.day - 1;
}

// Undoes DayNumber, counting on a default DateTime being 1 January of year 1. From 1155, three
// years leave 60, January leaves 29 and the leap February takes all 29, which is why the month
// loop tests with >=.
eng::DateTime FromDayNumber(int days) {
    eng::DateTime t;
    for (;;) {
        int len = (t.year % 4 == 0 && (t.year % 100 != 0 || t.year % 400 == 0)) ? 366 : 365;
        if (days < len) break;
        days -= len;
        ++t.year;
    }
    while (days >= eng::DateTime::DaysInMonth(t.year, t.month)) days -= eng::DateTime::DaysInMonth(t.year, t.month++);
    t.day = days + 1;
    return t;
}

// Text that does not parse counts as today, so a bad date shifts the range and raises no error
// here.
int ReadDay(const std::string& text) {
    auto t = eng::ParseDateExact(text, "dd/MM/yyyy");
    return t ? DayNumber(*t) : DayNumber(eng::DateTime::Now());
}

template <size_t N>
std::string Pick(const char* const (&names)[N]) {
    return names[eng::Random::Range(0, static_cast<int>(N))];
}

}  // namespace

MultipleDatas::MultipleDatas(std::string fromDate, std::string toDate)
    : fromDay_(ReadDay(fromDate)), toDay_(ReadDay(toDate)) {
    if (toDay_ < fromDay_) std::swap(fromDay_, toDay_);
}

std::string MultipleDatas::RandomPath() {
    return "Scene" + std::to_string(eng::Random::Range(1, 5)) + "/Step" + std::to_string(eng::Random::Range(1, 10));
}

int64_t MultipleDatas::RandomUseTime() { return Util::TransformMinInMiliSeconds(eng::Random::Range(1, 60)); }

std::string MultipleDatas::RandomDate() {
    // Range excludes its upper bound, so the + 1 lets the last day be drawn and keeps the range
    // from being empty when both dates are equal.
    eng::DateTime t = FromDayNumber(eng::Random::Range(fromDay_, toDay_ + 1));
    t.hour = eng::Random::Range(0, 24);
    t.minute = eng::Random::Range(0, 60);
    return Util::Format(t);
}

std::string MultipleDatas::RandomApplication() {
    static const char* const names[] = {"SolarSystemApk", "CellsApk", "OpticsApk", "GeometryApk"};
    return Pick(names);
}

std::string MultipleDatas::RandomTool() {
    static const char* const names[] = {"FreeAnnotation", "TextAnnotation", "SaveScene", "LoadScene"};
    return Pick(names);
}

std::string MultipleDatas::RandomOperatingSystem() {
    static const char* const names[] = {"Linux", "Windows", "macOS", "Android", "iOS"};
    return Pick(names);
}

void AnalyticsUser::NewControllers() {
    actionHistoryController = std::make_unique<ActionHistoryController>(nullptr);
    toolHistoryController = std::make_unique<ToolHistoryController>(nullptr);
    actions.clear();
    tools.clear();
}

void AnalyticsUser::AddAction(const std::string& path, int64_t useTime, const std::string& date,
                              const std::string& trail) {
    // The integer 0 selects the constructor that begins with userId, not the one that takes a
    // product key.
    actions.emplace_back(0, "", path, useTime, date, trail);
    actionHistoryController->addAction(actions.back());
    eng::Log::Info("Action " + path + " " + std::to_string(useTime) + " ms at " + date + " by " + trail);
}

void AnalyticsUser::AddTool(const std::string& path, int64_t useTime, int quantity, const std::string& date,
                            const std::string& tool) {
    tools.emplace_back(0, "", path, useTime, quantity, date, tool);
    toolHistoryController->addTool(tools.back());
    eng::Log::Info("Tool " + tool + " at " + path + " x" + std::to_string(quantity) + " last " + date);
}

void AnalyticsUser::AddRandomBatch() {
    MultipleDatas data(fromDate, toDate);
    // A batchSize of 5000 is cut to 1000 of each kind; zero or less makes no records.
    const int n = std::min(batchSize, kMostBatch);
    for (int i = 0; i < n; ++i) {
        AddAction(data.RandomPath(), data.RandomUseTime(), data.RandomDate(), "Navigation");
        AddTool(data.RandomPath(), data.RandomUseTime(), eng::Random::Range(1, 10), data.RandomDate(),
                data.RandomTool());
    }
}

}  // namespace tomo
