// A workflow with the group editors, as the window holds them, and a few
// helpers to find and type into the cells of the grid on show.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editing/editor_session.h"
#include "editing/group_columns.h"
#include "scripted_user.h"

namespace terravel::test {

struct EditorFixture : WorkflowSession {
    editing::EditorSession editor{workflow, user};

    // Opens a copy of `source` and shows the polygonal tab, as a user does.
    void openExample(const std::filesystem::path& source, const TempFolder& folder) {
        open(source, folder);
        workflow.tabShown(editing::MainTab::Polygonal);
    }
    // "GO" on a group, through its tab.
    editing::EditorOutcome go(GroupCode group) {
        workflow.tabShown(isPolygonalGroup(group) ? editing::MainTab::Polygonal : editing::MainTab::Monthly);
        return editor.openGroup(group);
    }
    const editing::GroupGrid& grid() const {
        if (!editor.grid()) throw std::runtime_error("no grid is shown");
        return *editor.grid();
    }
    // The column of the grid named `name` (as the command line names it).
    int column(const std::string& name) const {
        for (int c = 0; c < grid().columnCount(); ++c)
            if (editing::columnName(grid().column(c)) == name) return c;
        throw std::runtime_error("no column " + name);
    }
    // The first row of the polygon with node number `node` (block 1, side 1).
    int row(int node) const {
        for (int r = 0; r < grid().rowCount(); ++r)
            if (valueAt(data.geometry.Node, grid().row(r).polygon, 0) == node) return r;
        throw std::runtime_error("no row of node " + std::to_string(node));
    }
    std::string cell(int node, const std::string& name) const { return grid().cell(row(node), column(name)); }
    void type(int node, const std::string& name, const std::string& text) {
        ASSERT_TRUE(editor.setCell(row(node), column(name), text)) << name << " of node " << node;
    }
    // The messages said since the last call.
    std::vector<std::string> said() {
        std::vector<std::string> result(user.messages.begin() + static_cast<long>(seen_), user.messages.end());
        seen_ = user.messages.size();
        return result;
    }

private:
    size_t seen_ = 0;
};

}  // namespace terravel::test
