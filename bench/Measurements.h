#pragma once

// How much a run does.
struct Plan
{
    int runs;       // of which each time is the median
    int shortQueue; // notifications
    int longQueue;
    int fewItems; // of a threat
    int manyItems;
    int alerts; // over which growth is looked for
    int idleSeconds;
};

// Each prints its rows of the table.
void MeasureLoading(const Plan& plan);
void MeasureWindows(const Plan& plan);
void MeasureThreat(const Plan& plan);
void MeasurePosting(const Plan& plan);
void MeasureMemory(const Plan& plan);
void MeasureIdleServer(const Plan& plan);
