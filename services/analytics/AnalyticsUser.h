#pragma once
// Developer test components of the analytics: a scripted run of reports (AnalyticsManagerUser),
// a screen that builds usage records by hand or in random batches and logs them (AnalyticsUser),
// and the random record maker behind it (MultipleDatas). Nothing else in the system uses them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "services/analytics/Controllers.h"
#include "services/analytics/Records.h"

namespace tomo {

class AnalyticsManagerUser : public eng::Behaviour {
    TOMO_COMPONENT(AnalyticsManagerUser)
    void Start() override;
    bool finished = false;

private:
    eng::Routine Run();
};

// Random analytics data between two "dd/MM/yyyy" dates.
class MultipleDatas {
public:
    MultipleDatas(std::string fromDate, std::string toDate);
    // "Scene" 1..4 "/" "Step" 1..9.
    std::string RandomPath();
    // 1 to 59 minutes, in milliseconds.
    int64_t RandomUseTime();
    // A moment between the two dates, in the record form.
    std::string RandomDate();
    std::string RandomApplication();
    std::string RandomTool();
    std::string RandomOperatingSystem();

private:
    int fromDay_ = 0, toDay_ = 0;  // days since 1 January of year 1
};

class AnalyticsUser : public eng::Behaviour {
    TOMO_COMPONENT(AnalyticsUser)

    // The most records of each kind one batch makes, whatever batchSize says.
    static constexpr int kMostBatch = 1000;

    std::string fromDate = "01/01/2026";
    std::string toDate = "31/12/2026";
    int batchSize = 10;

    std::unique_ptr<ActionHistoryController> actionHistoryController;
    std::unique_ptr<ToolHistoryController> toolHistoryController;
    std::vector<ActionHistory> actions;
    std::vector<ToolHistory> tools;

    void Awake() override { NewControllers(); }
    void NewControllers();
    void AddAction(const std::string& path, int64_t useTime, const std::string& date, const std::string& trail);
    void AddTool(const std::string& path, int64_t useTime, int quantity, const std::string& date,
                 const std::string& tool);
    // A random batch of batchSize records of each kind, logged.
    void AddRandomBatch();
};

}  // namespace tomo
