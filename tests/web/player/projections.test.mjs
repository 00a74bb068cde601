// The view projections of the player: plane points and directions convert both ways, the
// view's edges lie where the field of view says, and fields of view convert between axes as
// the remap engine converts them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  RECTILINEAR, STEREOGRAPHIC, FISHEYE, planeToCamera, cameraToPlane, alongAxis, verticalFrom,
} from '../../../player/src/projections.js';

const RAD = Math.PI / 180;
const angleFromCentre = ([x, y, z]) => Math.acos(-z / Math.hypot(x, y, z)) / RAD;
const close = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-6, `${what}: ${a} against ${b}`);

test('the top edge of the view is half the field of view from the centre, straight up', () => {
  for (const [projection, vfov] of [[RECTILINEAR, 70], [STEREOGRAPHIC, 150], [STEREOGRAPHIC, 250], [FISHEYE, 200], [FISHEYE, 340]]) {
    const top = planeToCamera(projection, 0, 1, vfov);
    close(angleFromCentre(top), vfov / 2, `projection ${projection} at ${vfov}`);
    assert.ok(Math.abs(top[0]) < 1e-9 && top[1] > 0, 'up is up');
    assert.deepEqual(planeToCamera(projection, 0, 0, vfov).map((c) => Math.round(c * 1e9) / 1e9 + 0), [0, 0, -1]);
  }
});

test('plane points come back from their directions', () => {
  for (const projection of [RECTILINEAR, STEREOGRAPHIC, FISHEYE]) {
    for (const [x, y] of [[0.3, -0.2], [-1.2, 0.9], [1.333, 1], [0, -0.7]]) {
      const p = cameraToPlane(projection, planeToCamera(projection, x, y, 120), 120);
      close(p[0], x, `x of ${projection}`);
      close(p[1], y, `y of ${projection}`);
    }
  }
  assert.equal(cameraToPlane(RECTILINEAR, [0, 0, 1], 70), null, 'behind a rectilinear view');
  assert.equal(cameraToPlane(STEREOGRAPHIC, [0, 0, 1], 150), null, 'straight behind a stereographic view');
  assert.ok(cameraToPlane(FISHEYE, [1, 0, 0.5], 300), 'a wide fisheye shows what lies behind its side');
});

test('fields of view convert between axes as the remap engine converts them', () => {
  const a = 16 / 9;
  close(alongAxis(60, a, RECTILINEAR), 2 * Math.atan(a * Math.tan(30 * RAD)) / RAD, 'rectilinear');
  close(alongAxis(150, a, STEREOGRAPHIC), 4 * Math.atan(a * Math.tan(150 / 4 * RAD)) / RAD, 'stereographic');
  close(alongAxis(200, a, FISHEYE), 200 * a, 'fisheye');
  for (const projection of [RECTILINEAR, STEREOGRAPHIC, FISHEYE]) {
    close(verticalFrom(alongAxis(80, a, projection), a, projection), 80, `round trip of ${projection}`);
  }
});
