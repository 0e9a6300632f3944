/*
 * Gives callers a fixed set of calls for actions, tools and events, so that code such as
 * AnalyticsUser can already create controllers and pass records to them. The three history
 * controllers have the same shape and differ in the record type they take. Since the operations
 * have no effect, a caller that needs its records later must hold them itself, as AnalyticsUser
 * does in its own lists.
 */
#pragma once
// The controllers of the analytics data layer. Storing is not done yet: every operation that would
// keep a record keeps nothing, and the lists they give are empty.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/FileIO.h"
#include "services/analytics/Records.h"

namespace tomo {

// Used here only as a pointer, so this declaration is enough and the manager's header need not be
// included.
class AnalyticsManager;

class AnalyticsDataController {
public:
    AnalyticsDataController();
    std::shared_ptr<AnalyticsData> analyticsData;  // never set
    FileIO fileIo;

    // Callers must test the result before using it, as it is null.
    std::shared_ptr<AnalyticsData> getAnalyticsData() { return nullptr; }
    void updateAnalyticsData(const std::vector<ActionHistory>&, const std::vector<ToolHistory>&,
                             const std::vector<EventHistory>&) {}
    void sendToFile(const std::string&) {}
    void sendToServer(const AuthKey&, AnalyticsManager*, const std::string&) {}
};

class ActionHistoryController {
public:
    // The argument has no name and is dropped, so analyticsData stays null even when a caller
    // passes real data. The tool and event controllers do the same.
    explicit ActionHistoryController(std::shared_ptr<AnalyticsData>) {}
    std::shared_ptr<AnalyticsData> analyticsData;
    std::map<std::string, ActionHistory> actionsHistories;

    void getActionsHistories() {}
    std::vector<ActionHistory> updateActionHistoryList(const std::map<std::string, ActionHistory>&) { return {}; }
    void addAction(const ActionHistory&) {}
    void newRegisterAction(const ActionHistory&) {}
    std::string getKey(const ActionHistory&) { return {}; }
};

class ToolHistoryController {
public:
    explicit ToolHistoryController(std::shared_ptr<AnalyticsData>) {}
    std::shared_ptr<AnalyticsData> analyticsData;
    std::map<std::string, ToolHistory> toolsHistories;

    void getToolsHistories() {}
    std::vector<ToolHistory> updateToolHistoryList(const std::map<std::string, ToolHistory>&) { return {}; }
    void addTool(const ToolHistory&) {}
    void newRegisterTool(const ToolHistory&) {}
    std::string getKey(const ToolHistory&) { return {}; }
};

class EventHistoryController {
public:
    explicit EventHistoryController(std::shared_ptr<AnalyticsData>) {}
    std::shared_ptr<AnalyticsData> analyticsData;
    std::map<std::string, EventHistory> eventsHistories;

    void getEventsHistories() {}
    std::vector<EventHistory> updateEventHistoryList(const std::map<std::string, EventHistory>&) { return {}; }
    void addEvent(const EventHistory&) {}
    void newRegisterAction(const EventHistory&) {}
    std::string getKey(const EventHistory&) { return {}; }
};

}  // namespace tomo
