// ConnectionPointTest.cpp: IConnectionPointContainer and IConnectionPoint as a host uses them
// on the test report object (single sink), plus multi-sink points, the enumerators, and the
// references the container and its points hold.
#include "platform/com/ConnectionPoints.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestReportLibrary.h"

#include <gtest/gtest.h>

namespace orvane::com::testing {
namespace {

// An event IID for which the test report object has no point. It drives the negative lookup and
// the second point on Owner.
const IID IID_IOtherEvents = {
    0x5A0C1D30, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

class ConnectionPointTest : public ComTest {
protected:
    // The base SetUp runs first and provides the apartment and registry. The type library must
    // exist before TestReport is built from it. The container comes from QueryInterface on the
    // object, and the point from the container. A failed ASSERT here ends the test before its body
    // runs.
    void SetUp() override {
        ComTest::SetUp();
        library_ = makeTestReportLibrary();
        ASSERT_TRUE(library_);
        report_ = makeComObject<TestReport>(*library_);
        ComPtr<ITestReport> object(report_);
        ASSERT_EQ(object.queryInterface(IID_IConnectionPointContainer, container_), S_OK);
        ASSERT_EQ(container_->FindConnectionPoint(DIID_ITestReportEvents, point_.put()), S_OK);
    }

    // With implementsEvents false the sink does not offer the event interface, and the point
    // refuses it.
    ComPtr<TestEventSink> sink(bool implementsEvents = true) {
        return makeComObject<TestEventSink>(DIID_ITestReportEvents, implementsEvents);
    }

    // Members are destroyed in reverse order, so point_ and container_ are released before report_
    // and the library.
    ComPtr<ITypeLib> library_;
    ComPtr<TestReport> report_;
    ComPtr<IConnectionPointContainer> container_;
    ComPtr<IConnectionPoint> point_;
};

TEST_F(ConnectionPointTest, ContainerFindsThePointForItsEventInterfaceOnly) {
    IID iid{};
    EXPECT_EQ(point_->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(IsEqualIID(iid, DIID_ITestReportEvents));
    ComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(point_->GetConnectionPointContainer(back.put()), S_OK);
    // The point hands back the very container it was found through.
    EXPECT_EQ(back.get(), container_.get());

    ComPtr<IConnectionPoint> none;
    EXPECT_EQ(container_->FindConnectionPoint(IID_IOtherEvents, none.put()),
              CONNECT_E_NOCONNECTION);
    // A failed lookup must leave the out pointer null.
    EXPECT_FALSE(none);
    EXPECT_EQ(container_->FindConnectionPoint(DIID_ITestReportEvents, nullptr), E_POINTER);

    // The container answers QueryInterface as its object does.
    ComPtr<IProvideClassInfo> classInfo;
    // The container shares its object's QueryInterface, so it reaches the object's other
    // interfaces.
    EXPECT_EQ(container_.queryInterface(IID_IProvideClassInfo, classInfo), S_OK);
}

TEST_F(ConnectionPointTest, SingleSinkPointAcceptsOneSinkAtATime) {
    ComPtr<TestEventSink> first = sink();
    ComPtr<TestEventSink> second = sink();
    // This baseline lets the test measure only the reference that Advise adds.
    const ULONG firstReferences = referenceCount(first.get());

    DWORD cookie = 0;
    ASSERT_EQ(point_->Advise(first.get(), &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(report_->currentSink(), static_cast<IUnknown*>(first.get()));
    // A connected sink is held by a reference until Unadvise.
    EXPECT_GT(referenceCount(first.get()), firstReferences);

    // The preset 123 shows that a refused Advise writes 0 to the cookie.
    DWORD refused = 123;
    EXPECT_EQ(point_->Advise(second.get(), &refused), CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(refused, 0u);
    // An unknown cookie is rejected and leaves the current sink connected.
    EXPECT_EQ(point_->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(report_->currentSink(), static_cast<IUnknown*>(first.get()));

    ASSERT_EQ(point_->Unadvise(cookie), S_OK);
    EXPECT_EQ(report_->currentSink(), nullptr);
    // Unadvise releases the reference Advise took, so the count returns to the baseline.
    EXPECT_EQ(referenceCount(first.get()), firstReferences);
    // A cookie works once. After Unadvise it no longer names a connection.
    EXPECT_EQ(point_->Unadvise(cookie), CONNECT_E_NOCONNECTION);

    // The point is free again.
    DWORD secondCookie = 0;
    ASSERT_EQ(point_->Advise(second.get(), &secondCookie), S_OK);
    // The new connection gets a cookie different from the released one.
    EXPECT_NE(secondCookie, cookie);
    EXPECT_EQ(report_->currentSink(), static_cast<IUnknown*>(second.get()));
}

TEST_F(ConnectionPointTest, SinkWithoutTheEventInterfaceCannotConnect) {
    ComPtr<TestEventSink> plain = sink(false);
    // The preset 5 shows that a refused connection zeroes the cookie.
    DWORD cookie = 5;
    EXPECT_EQ(point_->Advise(plain.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(report_->currentSink(), nullptr);
    // A null sink or a null cookie pointer is rejected with E_POINTER.
    EXPECT_EQ(point_->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(point_->Advise(plain.get(), nullptr), E_POINTER);
}

TEST_F(ConnectionPointTest, SinksAreReleasedWithTheirObject) {
    ComPtr<TestEventSink> listener = sink();
    const ULONG references = referenceCount(listener.get());
    DWORD cookie = 0;
    ASSERT_EQ(point_->Advise(listener.get(), &cookie), S_OK);
    // All references to the object are dropped without Unadvise, with report_ last.
    point_ = nullptr;
    container_ = nullptr;
    report_ = nullptr;  // the last reference: the object goes, and lets go of its sink
    // The count is back at the baseline, so destroying the object released its sink.
    EXPECT_EQ(referenceCount(listener.get()), references);
}

TEST_F(ConnectionPointTest, PointsAndContainerCountOnTheirObject) {
    // The cast gives referenceCount an IUnknown pointer reached through ITestReport.
    const ULONG before = referenceCount(static_cast<ITestReport*>(report_.get()));
    ComPtr<IConnectionPoint> another;
    ASSERT_EQ(container_->FindConnectionPoint(DIID_ITestReportEvents, another.put()), S_OK);
    // Each point handed out holds a reference on its object, so a host holding only a point keeps
    // the object alive.
    EXPECT_EQ(referenceCount(static_cast<ITestReport*>(report_.get())), before + 1);
    another = nullptr;
    EXPECT_EQ(referenceCount(static_cast<ITestReport*>(report_.get())), before);
}

// A bare owner for points made directly, in multi-sink mode.
class Owner final : public ComObject<Owner, IUnknown> {
public:
    // The container is given its owning object, whose QueryInterface and lifetime it shares.
    Owner() : container(*this) {}
    // The container is a member, not a base, so the entry maps the IID to a function that returns
    // the member's address.
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {
            {&IID_IConnectionPointContainer, [](void* object) -> void* {
                 return static_cast<IConnectionPointContainer*>(
                     &static_cast<Owner*>(object)->container);
             }}};
        return table;
    }
    ConnectionPointContainer container;
};

TEST_F(ConnectionPointTest, MultiSinkPointKeepsEverySinkAndEnumeratesThem) {
    ComPtr<Owner> owner = makeComObject<Owner>();
    int changes = 0;
    // The callback runs on each Advise and Unadvise: three connects plus one disconnect make the 4
    // changes checked below.
    ConnectionPoint& multi = owner->container.addConnectionPoint(
        DIID_ITestReportEvents, SinkLimit::Multiple, [&](IUnknown*, bool) { ++changes; });
    owner->container.addConnectionPoint(IID_IOtherEvents, SinkLimit::Single);
    // A second point for an IID that already has one throws, whatever its sink limit.
    EXPECT_THROW(owner->container.addConnectionPoint(IID_IOtherEvents, SinkLimit::Multiple),
                 std::invalid_argument);

    ComPtr<TestEventSink> sinks[3] = {sink(), sink(), sink()};
    DWORD cookies[3] = {};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(multi.Advise(sinks[i].get(), &cookies[i]), S_OK);
    ASSERT_EQ(multi.Unadvise(cookies[1]), S_OK);
    EXPECT_EQ(changes, 4);
    // sinks() keeps advise order with the removed middle sink gone, leaving sinks 0 and 2.
    const auto connected = multi.sinks();
    ASSERT_EQ(connected.size(), 2u);
    EXPECT_EQ(connected[0].get(), static_cast<IUnknown*>(sinks[0].get()));
    EXPECT_EQ(connected[1].get(), static_cast<IUnknown*>(sinks[2].get()));

    // Enumerating connections: Next in steps, Skip past the end, Reset, Clone.
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(multi.EnumConnections(connections.put()), S_OK);
    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(1, data, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(data[0].dwCookie, cookies[0]);
    EXPECT_EQ(data[0].pUnk, static_cast<IUnknown*>(sinks[0].get()));
    // Each CONNECTDATA's pUnk carries a reference the caller must release.
    data[0].pUnk->Release();
    ComPtr<IEnumConnections> clone;
    // The clone starts at the original's current position, after one connection.
    ASSERT_EQ(connections->Clone(clone.put()), S_OK);
    // Asking for 3 when only 1 remains returns that one and S_FALSE.
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(data[0].dwCookie, cookies[2]);
    data[0].pUnk->Release();
    // A null fetched count is accepted when only one element is asked for.
    EXPECT_EQ(clone->Next(1, data, nullptr), S_OK);  // the clone kept its own position
    EXPECT_EQ(data[0].dwCookie, cookies[2]);
    data[0].pUnk->Release();
    // Asking for more than one element with no fetched count gives E_POINTER.
    EXPECT_EQ(connections->Next(2, data, nullptr), E_POINTER);
    EXPECT_EQ(connections->Reset(), S_OK);
    // Skipping past the 2 connections reports S_FALSE and leaves the enumerator at the end.
    EXPECT_EQ(connections->Skip(5), S_FALSE);
    EXPECT_EQ(connections->Next(1, data, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    // Enumerating the container's points, in the order they were added.
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(owner->container.EnumConnectionPoints(points.put()), S_OK);
    IConnectionPoint* found[3] = {};
    // The container has 2 points, so asking for 3 yields 2 and S_FALSE.
    EXPECT_EQ(points->Next(3, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    IID iids[2];
    for (int i = 0; i < 2; ++i) {
        found[i]->GetConnectionInterface(&iids[i]);
        // Each returned point is an added reference and is released after its IID is read.
        found[i]->Release();
    }
    EXPECT_TRUE(IsEqualIID(iids[0], DIID_ITestReportEvents));
    EXPECT_TRUE(IsEqualIID(iids[1], IID_IOtherEvents));
}

}  // namespace
}  // namespace orvane::com::testing
