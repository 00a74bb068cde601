// The player with HLS streaming for video panoramas and videos.
import Hls from 'hls.js';
import './index.js';

window.Hls = window.Hls || Hls;
